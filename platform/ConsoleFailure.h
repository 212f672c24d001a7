#pragma once

// What the two console sources share: the first failure of standard output, kept when
// it happens. A C stream that failed once has dropped what it held, so a later flush or
// close fails with no reason left to give (or none at all).

// Keeps `error` (errno as the failing call left it; EIO when it left none) as the first
// failure, when standard output's error flag was clear before that call (`failedBefore`)
// and is set now.
void KeepStandardOutputFailure(bool failedBefore, int error);

// The first failure's errno value; 0 when standard output has not failed.
int FirstStandardOutputFailure();
