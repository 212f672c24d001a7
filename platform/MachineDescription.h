#pragma once

// What a saved run says of the machine it came from, and when.

#include <cstdint>
#include <string>

// The processor's model as the system names it ("AMD EPYC"); empty when it names none.
// Linux: /proc/cpuinfo's "model name"; Windows: the registry's ProcessorNameString.
std::string ProcessorName();

// The system and its version ("Linux 6.1.0-18-amd64", "Windows 10.0.19045").
std::string SystemName();

// The memory the machine has, in bytes; 0 when the system does not say.
std::uint64_t MemoryBytes();

// The calendar time now, in UTC, as ISO 8601: "2026-12-16T22:59:36Z".
std::string UtcNowIso8601();

// The folder of the user's own files that reports go to when none is named, with its
// closing separator, made when missing: Linux, the result folder under home; Windows,
// Documents\Wątki (never the folder shared by every user). Empty when there is none.
std::string UserReportFolder();
