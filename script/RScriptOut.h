// Where objects write their design-script lines: the text of the script
// being made, in the program's code page, handed to the file at the end.
#pragma once

#include "platform/afx/AfxString.h"

class CRScriptOut
{
public:
    // Formats one line with the C locale and ends it with a line feed.
    void vWriteLine(const char* pszFormat, ...);
    const CString& strGetText() const { return m_strText; }
    void vClear() { m_strText.Empty(); }

private:
    CString m_strText;
};
