// Words of a command text as the shell and the main frame pass them.
#pragma once

class CString;
class CStringArray;

// Appends the words of the text: blanks separate words, except inside
// double quotes; the quote characters themselves are dropped, so a quoted
// path arrives as the path.
void vSplitCommandWords(const CString& strText, CStringArray& arWords);
