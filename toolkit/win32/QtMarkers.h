#pragma once

// The window classes are written once for both backends, with the markers Qt's
// meta-object compiler reads; this backend binds the controls and the click handler in
// the generated setupUi instead, so the markers stand for nothing here.
#define Q_OBJECT
#define slots
