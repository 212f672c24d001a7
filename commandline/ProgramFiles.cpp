/*
 * Takes the files named on a command line from path to finished output, with failures told through
 * Say on standard error. A caller settles the page's path, checks the paths for doubles, opens the
 * outputs, does its work, then commits them and shows the page. The OutputFile objects carry the
 * state between opening and committing, so the same ones must be given to both steps.
 */
#include "commandline/ProgramFiles.h"

#include <cstdio>
#include <optional>

#include "platform/Browser.h"
#include "platform/Console.h"
#include "platform/MachineDescription.h"
#include "platform/NamedFiles.h"
#include "reporting/TerminalText.h"

namespace {

void Say(const char* program, const std::string& text) {
    WriteText(stderr, std::string(program) + ": " + text + "\n");
}

}  // namespace

bool PlaceOpenedPage(const char* program, bool open, const char* fileName,
                     std::string& reportFile) {
    // A path given with --report wins over the user's folder, and without --open an empty path
    // stays empty: no page.
    if (!open || !reportFile.empty()) {
        return true;
    }
    const std::string folder = UserReportFolder();
    if (folder.empty()) {
        Say(program, "nie ma folderu użytkownika na stronę; podaj --report PLIK");
        return false;
    }
    // Nothing is put between the two, so the folder has to end with its own separator.
    reportFile = folder + fileName;
    return true;
}

bool NoFileNamedTwice(const char* program, const std::vector<std::string>& paths) {
    if (const std::optional<std::string> twice = FileNamedTwice(paths)) {
        Say(program,
            "plik \"" + TerminalSafe(*twice) + "\" to ten sam plik, co inny podany wcześniej");
        return false;
    }
    return true;
}

namespace {

// What to do about a file that cannot be written, after the system's reason.
std::string WhatToDo(const OutputFile& file) {
    const std::string named =
        file.Option().empty() ? std::string() : " (opcja " + file.Option() + " PLIK)";
    // Asked before the kind of trouble, since a path that is itself a folder needs a file name,
    // whatever reason the system gave.
    if (IsFolder(file.Path())) {
        return "; podaj nazwę pliku w tym folderze" + named;
    }
    switch (file.Trouble()) {
        case FileTrouble::NoRight:
            return "; wybierz folder, w którym możesz zapisywać" + named;
        case FileTrouble::Missing:
            return "; nie ma folderu " + TerminalSafe(FolderOfFile(file.Path())) +
                   ": utwórz go albo wybierz inny" + named;
        case FileTrouble::Other:
            break;
    }
    return {};
}

}  // namespace

bool OpenOutputs(const char* program, std::initializer_list<OutputFile*> files) {
    for (OutputFile* file : files) {
        std::string reason;
        if (!file->Open(reason)) {
            Say(program, "nie można zapisać pliku " + TerminalSafe(file->Path()) + ": " + reason +
                             WhatToDo(*file));
            // Files opened earlier in the list stay open here; their part files go when the
            // caller's OutputFile objects are destroyed.
            return false;
        }
    }
    return true;
}

int CommitOutputs(const char* program, std::initializer_list<WrittenOutput> outputs) {
    int status = 0;
    for (const WrittenOutput& output : outputs) {
        std::string reason;
        // A failure does not end the loop, so one bad file does not cost the user the others.
        if (!output.File.Commit(output.Text, reason)) {
            Say(program, "nie zapisano pliku " + TerminalSafe(output.File.Path()) + ": " + reason);
            status = 1;
        }
    }
    return status;
}

void ShowPage(const std::string& page, bool open) {
    const std::string shown = TerminalSafe(page);
    std::string line = "strona: " + shown + "\n";
    if (open) {
        // The browser gets the path as it is; only the printed copy goes through TerminalSafe.
        line = OpenInBrowser(page)
                   ? "strona otwarta w przeglądarce: " + shown + "\n"
                   : "strona: " + shown +
                         " (nie udało się otworzyć jej w przeglądarce; otwórz ten plik sam)\n";
    }
    WriteText(stdout, line);
    FlushText(stdout);
}
