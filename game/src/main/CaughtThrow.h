// What a catch-all guard of the game says about the throw that ends the game.
#pragma once

// Call inside a catch (...) block. The game's own throw that follows a
// reported error has been said already; anything else (a stream, memory or
// library failure) is named on standard error and reported to the error
// object, so Error.log tells what ended the game and the run fails.
void ReportCaughtThrow(const char* source, int line);
