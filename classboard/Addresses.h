#pragma once

// The addresses students can reach this machine at: those of its network interfaces
// that are up, not loopback and not link-local, IPv4 first.

#include <string>
#include <vector>

std::vector<std::string> LocalNetworkAddresses();

// An address with its port as typed: "192.168.1.20:8642", "[2001:db8::5]:8642".
std::string WithPort(const std::string& address, unsigned port);
