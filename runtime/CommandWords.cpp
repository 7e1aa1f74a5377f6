#include "runtime/CommandWords.h"

#include "runtime/FileHelpers.h"

// The shell's and the main frame's command texts split as the program's own
// command line does.
void vSplitCommandWords(const CString& strText, CStringArray& arWords) { vSplitArguments(strText, arWords); }
