// The one font of the address edit, the search box and the search window's controls:
// the system's message font at 10 points, made once for the process.
#pragma once

class QFont;

// User-interface thread only, once the application object exists.
const QFont& SharedFont();
