#pragma once

namespace platform {

// In builds that check it (PARTY_CHECK_WINDOW_THREAD), ends the program
// loudly when called on the window's thread: what calls it may wait on a
// volume that does not answer, and belongs on a worker (see asking.h).
// Elsewhere it does nothing.
void expectOffWindowThread(const char* what);

}  // namespace platform
