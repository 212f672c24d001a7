#pragma once

// While it lives, the calling thread and the threads it creates run only on the first
// `count` of the processors the process may use: Linux, the calling thread's affinity,
// which the threads it creates inherit; Windows, the process's affinity mask. Restored
// when it ends. Applied() is false when the system refused, or count was not below what
// the process may use (nothing to limit then); Refused() tells the first apart: a count
// below what the process may use that could not be applied, as a limit of more than
// one Windows processor group cannot be by an affinity mask.
class ProcessorLimit {
  public:
    explicit ProcessorLimit(int count);
    ~ProcessorLimit();
    ProcessorLimit(const ProcessorLimit&) = delete;
    ProcessorLimit& operator=(const ProcessorLimit&) = delete;

    bool Applied() const { return applied_; }
    bool Refused() const { return refused_; }

  private:
    bool applied_ = false;
    bool refused_ = false;
    unsigned long long saved_[16] = {};  // the mask before, as the system keeps it
};
