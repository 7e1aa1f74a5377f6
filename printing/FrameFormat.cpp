#include "printing/FrameFormat.h"

#include "app/KapDoc.h"
#include "platform/win32/WinProfile.h"

bool bGetFrameFormat(CKapDoc* pDoc, const CString& strKey, CString& strFormat)
{
    if (pDoc == nullptr)
        return false;
    // A default no file can hold tells a missing key from an empty one.
    static const char szMissing[] = "\x01\x02";
    char szBuffer[80] = {};
    GetPrivateProfileString("Frame", strKey, szMissing, szBuffer, sizeof(szBuffer), pDoc->strGetLanguageFile());
    if (CString(szBuffer) == szMissing)
        return false;
    strFormat = szBuffer;
    return true;
}
