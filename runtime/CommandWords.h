// Words of a command text as the shell and the main frame pass them.
#pragma once

class CString;
class CStringArray;

// Appends the words of the text: blanks separate words, except inside a
// pair of double quotes; the quotes themselves are dropped, so a quoted
// path arrives as the path, and a pair with nothing inside gives no word.
void vSplitCommandWords(const CString& strText, CStringArray& arWords);
