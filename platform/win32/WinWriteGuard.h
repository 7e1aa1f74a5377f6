// Writes that must end whole or not at all.
//
// A save of a file the user keeps runs inside a KvWholeSaveScope: a request
// to end the program (SIGTERM, as a log-out or `kill` sends it) that comes
// while one runs waits until the outermost scope ends, so the save finishes
// its rename or gives its temporary file up, and only then does the program
// end as the request asked. Outside a scope SIGTERM ends the program at once,
// as it always did.
//
// A write past the file-size limit (`ulimit -f`) is a failed write here, with
// the disk-full error, never the signal that would end the program.
#pragma once

class KvWholeSaveScope
{
public:
    KvWholeSaveScope();
    ~KvWholeSaveScope();
    KvWholeSaveScope(const KvWholeSaveScope&) = delete;
    KvWholeSaveScope& operator=(const KvWholeSaveScope&) = delete;
};

// The tests' stand-in for a full disk or a kill at a chosen moment: every
// write of the file layer (a write of a file, a block of a copy, the writing
// of a zip archive, a file unpacked) counts; the nth from the call on fails
// with nErrno, or, with nSignal set, raises that signal in this process
// first (a signal that is deferred lets the write go on). nNth 0 only counts.
void KvSetWriteFault(long nNth, int nErrno, int nSignal = 0);
long KvWritesCounted();
// The error the write about to be made must fail with (0: none); the file
// layer calls this once before each write it counts.
int KvWriteFaultHere();
