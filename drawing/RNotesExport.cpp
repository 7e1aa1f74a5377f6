/*
 * Builds the plain text of a list of notes from the settings of the active project: a font line,
 * an optional heading, then the notes, each followed by a blank line. With numbering on,
 * strNumberedNote expands the fields of a note through one shared CRForm and lays it out under its
 * number.
 */
#include "drawing/RNotes.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "printing/RForm.h"
#include "printing/RFormText.h"

namespace {

// Notes settings of the project.
constexpr int NOTES_FONT_TEXT = 17;
constexpr int NOTES_HEIGHT = 215;
constexpr int NOTES_HEADING = 217;
constexpr int NOTES_NUMBERED = 204;
// A field whose value names another field again must not keep the
// replacement going for ever.
constexpr int MAX_REPLACEMENTS = 1000;

bool bHasPlaceholder(const CString& strText)
{
    const int nOpen = strText.Find('<');
    return nOpen >= 0 && strText.Find('>', nOpen) >= 0;
}

CString strNumberedNote(CRForm& form, const CString& strNote, int nNumber)
{
    CString strText = strNote;
    for (int n = 0; n < MAX_REPLACEMENTS && bHasPlaceholder(strText); ++n)
        form.vExpandField(strText);
    const int nBreak = strText.Find("\r\n");
    const CString strFirst = nBreak >= 0 ? strText.Left(nBreak + 2) : strText.Left(1);
    CString strHeader;
    // A header is a first line wholly in brackets: for "[A]\r\nText", strFirst is "[A]\r\n" with
    // ']' third from the end. Without a line break strFirst has at most one character and fails
    // the length test.
    if (strFirst.GetLength() > 3 && strFirst[0] == '[' && strFirst[strFirst.GetLength() - 3] == ']') {
        strHeader = strFirst;
        strText = strText.Mid(strFirst.GetLength());
    }
    CString strPrefix;
    strPrefix.Format("%i. ", nNumber);
    // Following lines are indented by the prefix length plus one, and one more from 10 on: note 1
    // gets 3 + 1 = 4 blanks, note 10 gets 4 + 1 + 1 = 6.
    const int nIndent = strPrefix.GetLength() + 1 + (nNumber >= 10 ? 1 : 0);
    strText.Replace("\r\n", "\r\n" + CString(' ', nIndent));
    CString strPart;
    strPart.Format("%s%i. %s", (LPCTSTR)strHeader, nNumber, (LPCTSTR)strText);
    return strPart;
}

} // namespace

CString strNotesExport(const CRNotesAr& arNotes)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    CString strResult;
    strResult.Format("[%s,%i]\r\n", (LPCTSTR)pDoc->strGetCommonText(NOTES_FONT_TEXT),
                     int(pDoc->nGetCommonInt(NOTES_HEIGHT)));
    CRForm form(nullptr, nullptr, &pDoc->pGetProjectData()->m_print, false);
    if (pDoc->nGetCommonInt(NOTES_HEADING) != 0) {
        CString strHeading;
        bGetFrameTextPlain("IFXR_NOTES_HEAD", strHeading);
        strResult += strHeading + "\r\n\r\n";
    }
    const bool bNumbered = pDoc->nGetCommonInt(NOTES_NUMBERED) == 1;
    for (INT_PTR i = 0; i < arNotes.GetSize(); ++i) {
        const CString& strNote = arNotes[i].m_strText;
        strResult += (bNumbered ? strNumberedNote(form, strNote, int(i + 1)) : strNote) + "\r\n\r\n";
    }
    return strResult;
}
