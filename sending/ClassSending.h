#pragma once

// A run sent to the class board (comparebench and lockdemo --experiment, --send
// ADDRESS/CODE): kept on this machine first, as the JSON --json writes, then posted as
// {"name": NAME, "run": RUN} with the class code in X-Class-Code; one line says whether
// the board took it, and always where the kept copy is and the command that sends it
// again, so that an unreachable board loses nothing.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ClassPost.h"
#include "sending/ClassAddress.h"

struct SendingOptions {
    std::optional<ClassAddress> Address;  // --send, or the answer to --ask-class's question
    std::string Name;                     // --name; empty: the machine's own name
    bool Ask = false;                     // --ask-class: the menu entries ask for the address
    bool Wanted() const { return Address.has_value(); }
};

inline constexpr std::size_t LongestMachineName = 40;  // in characters (code points)
inline constexpr std::size_t LargestUpload = 1 << 20;  // the board takes no larger body
// The exit status of a run measured and kept that the board did not take.
inline constexpr int NotTakenExitCode = 3;

// "--send" or "--name" with its value, put into `sending`; the refusal's words when the
// value is not one.
std::optional<std::string> ReadSendingOption(std::string_view option, std::string_view value,
                                             SendingOptions& sending);
// Once every option is read: what the options cannot mean together, if anything.
std::optional<std::string> SendingOptionsRefusal(const SendingOptions& sending);

// The arguments as the saved run's command keeps them: without --send and its value (the
// class code admits anyone to the board while the lesson lasts, and the command repeats
// a measurement, not an upload), --name and --ask-class.
std::vector<std::string> WithoutSending(const std::vector<std::string>& arguments);

// What the board shows for this machine: --name, else the machine's own name in at most
// LongestMachineName characters.
std::string NameForBoard(const SendingOptions& sending);

// The body posted: {"name":NAME,"run":RUN}, RUN's bytes as they are.
std::string RunUpload(std::string_view name, std::string_view run);

// The line that tells how the sending went (without the program's name), and whether
// the board took the run: 201 or 200 with "status":"accepted" (200 also with
// "duplicate":true). `program` is the one whose --send sends the copy again.
struct SendingOutcome {
    bool Taken = false;
    std::string Line;
};
SendingOutcome SendingLine(const ClassAddress& address, const PostAnswer& answer,
                           const std::string& keptPath);

// The kept copy's name in `folder` (which ends in its separator), from the local time:
// klasa-YYYYMMDD-HHMMSS-<kind>.json.
std::string KeptRunName(const std::string& folder, std::string_view kind,
                        std::int64_t calendarSeconds);

// Before measuring: asks for the address when the menu entry wants it and none is given,
// and names the kept copy (in the result folder; "-2", "-3", ... added to its name where
// a copy of the same second is there) when no --json file is the copy. False,
// with the reason said on standard error, when no folder can keep the copy.
bool PrepareSending(SendingOptions& sending, std::string& jsonFile, std::string_view program,
                    std::string_view kind);

// Once the copy is written: posts the copy's very bytes (so a run sent again later is
// the same run to the board) and says the line. 0 when the board took it, otherwise
// NotTakenExitCode (2 when the copy cannot be read back).
int SendKeptRun(const SendingOptions& sending, std::string_view program,
                const std::string& keptPath);

// comparebench --send ADDRESS/CODE FILE.json: a saved run of either kind sent again.
int SendSavedRun(const SendingOptions& sending, const std::string& path);

// The menu entries' question, on `output`, one line read from `input` each time: Enter
// (or the input's end) skips; "t" takes the remembered address; an address is checked
// (and asked again when it is none), remembered in `rememberedFile` and taken.
std::optional<ClassAddress> AskForClassAddress(std::FILE* input, std::FILE* output,
                                               const std::string& rememberedFile);

// Where the menu's question remembers the last address: tablica-klasy.txt in the user's
// own folder of the programs (~/Watki/, on Windows Documents\Wątki); empty when none.
std::string RememberedAddressFile();
