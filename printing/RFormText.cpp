/*
 * Looks up form texts in the "Frame" section of a language file and cuts numbered sections out of
 * tagged text. A lookup with fallback reads the fallback key first and passes its value as the
 * default of the second read, so the key's own entry wins where it exists. The active document
 * supplies the file name and the job texts; without one, the file name is empty and a job section
 * comes back empty.
 */
#include "printing/RFormText.h"

#include "app/KapDoc.h"
#include "platform/win32/WinProfile.h"

#include <cstdlib>

namespace {

// Form texts are read into 79 characters with the terminating zero.
constexpr DWORD FRAME_TEXT_BUFFER = 79;

CString strReadFrame(const CString& strKey, const CString& strDefault, const CString& strFile)
{
    char szValue[FRAME_TEXT_BUFFER] = {};
    GetPrivateProfileString("Frame", strKey, strDefault, szValue, FRAME_TEXT_BUFFER, strFile);
    return szValue;
}

CString strLanguageFile()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->strGetLanguageFile() : CString();
}

// The ">" that closes a tag opened at nOpen, or -1 when another "<" comes first.
int nTagEnd(const CString& strText, int nOpen)
{
    for (int i = nOpen + 1; i < strText.GetLength(); ++i) {
        if (strText[i] == '>')
            return i;
        if (strText[i] == '<')
            return -1;
    }
    return -1;
}

} // namespace

CString strGetFrameFallbackKey(const CString& strKey)
{
    struct SFallback
    {
        const char* pszKey;
        const char* pszFallback;
    };
    // No fallback key is itself listed on the left, so one step settles a lookup and there are no
    // chains to follow.
    static const SFallback aFallbacks[] = {
        {"IFXR_TF240", "IFXR_TF200"}, {"IFXR_TF244", "IFXR_TF200"}, {"IFXR_TF246", "IFXR_TF200"},
        {"IFXR_TF241", "IFXR_TF210"}, {"IFXR_TF242", "IFXR_TF221"}, {"IFXR_TF245", "IFXR_TF221"},
        {"IFXR_TF247", "IFXR_TF221"}, {"IFXR_TF243", "IFXR_TF222"},
    };
    for (const SFallback& f : aFallbacks)
        if (strKey == f.pszKey)
            return f.pszFallback;
    return CString();
}

bool bGetFrameTextFrom(const CString& strKey, const CString& strLanguageFileIn, CString& strText)
{
    const CString strFallbackKey = strGetFrameFallbackKey(strKey);
    const CString strFallback = strFallbackKey.IsEmpty() ? CString() : strReadFrame(strFallbackKey, "", strLanguageFileIn);
    const CString strValue = strReadFrame(strKey, strFallback, strLanguageFileIn);
    if (strValue.IsEmpty())
        return false;
    strText = strValue;
    return true;
}

bool bGetFrameText(const CString& strKey, CString& strText)
{
    return bGetFrameTextFrom(strKey, strLanguageFile(), strText);
}

bool bGetFrameTextPlain(const CString& strKey, CString& strText)
{
    const CString strValue = strReadFrame(strKey, "", strLanguageFile());
    if (strValue.IsEmpty())
        return false;
    strText = strValue;
    return true;
}

CString strGetTaggedSection(const CString& strText, int nNumber)
{
    int nStart = -1;
    // Example: in "<1>abc<2>def" with number 1, the tag at 0 sets nStart to 3 and the closed tag
    // at 6 ends the section, giving "abc". A "<" without its own ">" is no tag: it ends nothing
    // and stays part of the section's text.
    for (int i = strText.Find('<'); i >= 0; i = strText.Find('<', i + 1)) {
        const int nEnd = nTagEnd(strText, i);
        if (nEnd < 0)
            continue;
        if (nStart >= 0)
            return strText.Mid(nStart, i - nStart);
        if (std::atoi(strText.Mid(i + 1, nEnd - i - 1)) == nNumber)
            nStart = nEnd + 1;
        i = nEnd;
    }
    return nStart >= 0 ? strText.Mid(nStart) : CString();
}

CString strGetJobTextSection(int nNumber)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    for (int i = 0; i < 4; ++i) {
        const CString strSection = strGetTaggedSection(pDoc->strGetJobText(i), nNumber);
        if (!strSection.IsEmpty())
            return strSection;
    }
    return CString();
}
