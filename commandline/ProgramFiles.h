#pragma once

// What comparebench and lockdemo do alike with the files their command lines ask for:
// a page asked for with --open alone goes to the user's own folder; no file is named
// twice; every output is had before the work begins and committed after it; the page
// written is shown. Each failure is one line on standard error that begins with the
// program's name.

#include <initializer_list>
#include <string>
#include <vector>

#include "commandline/OutputFile.h"

// --open without --report: the page is `fileName` in the user's own folder. False,
// said, when the user has no such folder; otherwise `reportFile` is the page's path.
bool PlaceOpenedPage(const char* program, bool open, const char* fileName, std::string& reportFile);

// False, said, when one of the paths names the same file as one before it, however
// either is spelt (FileNamedTwice); empty paths are files not asked for.
bool NoFileNamedTwice(const char* program, const std::vector<std::string>& paths);

// Opens each file asked for (OutputFile::Open), so that the work is not begun when one
// cannot be had; false, said, at the first that cannot.
bool OpenOutputs(const char* program, std::initializer_list<OutputFile*> files);

// A file and the text it gets; the text is empty for a file not asked for.
struct WrittenOutput {
    OutputFile& File;
    std::string Text;
};

// Each file asked for gets its text and takes its place; each that cannot is named.
// 0, or 1 when any could not.
int CommitOutputs(const char* program, std::initializer_list<WrittenOutput> outputs);

// Where the page is, on standard output, and, with --open, the page opened in the
// desktop's browser. A page that cannot be opened is no failure: it was written, and
// the user is told where.
void ShowPage(const std::string& page, bool open);
