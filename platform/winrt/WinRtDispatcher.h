// The UI thread's dispatcher, in the vocabulary of the Windows runtime's
// CoreDispatcher: work handed to it from any thread runs later on the UI
// thread, in the order it was handed in.
#pragma once

#include <cstddef>
#include <functional>

// Queues the work; it runs from the UI thread's event loop.
void KvDispatcherRunAsync(std::function<void()> fnWork);
// Runs the queued work now, including work queued while it runs; the number
// of items run. Call on the UI thread only.
size_t KvDispatcherRunPending();
// True when the calling thread is the dispatcher's (the UI) thread.
bool KvDispatcherHasThreadAccess();
