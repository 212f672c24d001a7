#pragma once

// The board's page, its script and its own style (classboard/web), built into the program.

extern const char* const BoardPageHtml;
extern const char* const BoardScript;
extern const char* const BoardStyle;
