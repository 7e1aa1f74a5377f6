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
    // The roof type of the last "SetRoofType" line: a type carries over from
    // one roof plane to the next for the whole export.
    short nGetLastRoofType() const { return m_nLastRoofType; }
    void vSetLastRoofType(short nType) { m_nLastRoofType = nType; }
    // The top-chord depth of the project written: a combined roof is given
    // its height as the level its top chords sit on, which the reader adds
    // the depth to.
    int nGetTopChordDepth() const { return m_nTopChordDepth; }
    void vSetTopChordDepth(int nDepth) { m_nTopChordDepth = nDepth; }

private:
    CString m_strText;
    short m_nLastRoofType = 0;
    int m_nTopChordDepth = 0;
};
