// classboard's handling of an upload: any body a sender posts is either refused with a
// reason or taken as a run of one of the two kinds, with a name of 1 to 40 characters
// and an identity that is the digest of the run's one written form.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "classboard/board/Secrets.h"
#include "classboard/board/Upload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto checked = CheckUpload(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* refusal = std::get_if<UploadRefusal>(&checked)) {
        assert(refusal->Status == 400 && !refusal->Message.empty());
        return 0;
    }
    const CheckedRun& run = std::get<CheckedRun>(checked);
    assert(run.Kind == "comparebench" || run.Kind == "lockdemo");
    assert(!run.Name.empty() && run.Name.size() <= 4 * LongestName);
    assert(run.Digest == Sha256Hex(run.Json));
    // The written form is a fixed point: taken again it is the same run.
    const auto again = CheckUpload("{\"name\":\"x\",\"run\":" + run.Json + "}");
    assert(std::holds_alternative<CheckedRun>(again) &&
           std::get<CheckedRun>(again).Digest == run.Digest);
    return 0;
}
