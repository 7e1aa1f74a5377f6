/*
 * Stores notes in numbered slots of an INI file and finds them again by title. A slot n is the key
 * Title_n in the section General plus a section Text_n of its own, and NumberOfNotes bounds the
 * slots that are searched. An empty title marks a slot as free, so bReadNote serves both to load a
 * note and to look for a gap when bWriteNote needs a place.
 */
#include "drawing/RNotesLibrary.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "drawing/RNotes.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"

namespace kvnoteslibrary
{
constexpr int nNoteBuffer = 4096;
const char* const pszGeneral = "General";
const char* const pszCount = "NumberOfNotes";

struct SNoteCode
{
    int nCode;
    UINT nStringId;
};
// In the order the conversion runs.
const SNoteCode g_aNoteCodes[] = {
    {10, 64960},  {11, 64961},  {12, 64962},  {13, 64963},  {14, 64964},  {15, 64965},  {101, 64966},
    {102, 64967}, {103, 64968}, {104, 64969}, {105, 64970}, {115, 64971}, {20, 64972},  {21, 64973},
    {200, 64974}, {201, 64975}, {202, 64976}, {203, 64977}, {210, 64978}, {212, 64979}, {211, 64980},
    {213, 64981}, {220, 64982}, {221, 64983}, {222, 64984}, {230, 64985}, {240, 64986}, {250, 64987},
    {260, 64988}, {270, 64989}, {271, 64990}, {280, 64991}, {121, 64992}, {122, 64993}, {123, 64994},
    {124, 64995}, {125, 64996}, {290, 64997}, {291, 64998}, {300, 64999}, {310, 65000}, {311, 65001},
    {312, 65002}, {313, 65003}, {314, 65004}, {315, 65005}, {316, 65006}, {317, 65007}, {318, 65008},
};

CString strSlotKey(const char* pszFormat, int nSlot)
{
    CString s;
    s.Format(pszFormat, nSlot);
    return s;
}

int nSlotCount(const CString& strFile) { return iGetProfileInt(pszGeneral, pszCount, 0, strFile); }

} // namespace kvnoteslibrary

int iGetNotesSlotCount(const CString& strFile) { return kvnoteslibrary::nSlotCount(strFile); }

bool bReadNote(int nSlot, CRNotes& note, const CString& strFile)
{
    using namespace kvnoteslibrary;
    // Title and text are read one after the other through this buffer, so the title is copied out
    // before the text overwrites it.
    char szBuffer[nNoteBuffer] = {};
    nGetProfileString(pszGeneral, strSlotKey("Title_%i", nSlot), "", szBuffer, nNoteBuffer, strFile);
    const CString strTitle(szBuffer);
    if (strTitle.IsEmpty())
        return false;
    szBuffer[0] = '\0';
    nGetProfileString(strSlotKey("Text_%i", nSlot), "Text", "", szBuffer, nNoteBuffer, strFile);
    CString strText(szBuffer);
    // An INI value is a single line, so bWriteNote stores line breaks as "||" and they are turned
    // back here.
    strText.Replace("||", "\r\n");
    note.m_strTitle = strTitle;
    note.m_strText = strText;
    return true;
}

bool bWriteNote(int& nSlot, const CRNotes& note)
{
    using namespace kvnoteslibrary;
    CKapDoc* pDoc = pGetActiveDoc();
    // The library file is named by the project's print language.
    if (pDoc == nullptr)
        return false;
    const CString strFile = pDoc->strGetNotes2File();
    if (nSlot == -1)
    {
        // With three slots counted and the title of slot 2 empty, slot 2 is reused and the count
        // stays 3. With all three taken, the note goes to slot 4 and the count is raised to 4, as
        // slots beyond the count are not searched.
        const int nCount = nSlotCount(strFile);
        CRNotes probe;
        for (int i = 1; i <= nCount && nSlot == -1; ++i)
            if (!bReadNote(i, probe, strFile))
                nSlot = i;
        if (nSlot == -1)
        {
            nSlot = nCount + 1;
            bWriteProfileString(pszGeneral, pszCount, strSlotKey("%i", nSlot), strFile);
        }
    }
    CString strText = note.m_strText;
    strText.Replace("\r\n", "||");
    bWriteProfileString(pszGeneral, strSlotKey("Title_%i", nSlot), note.m_strTitle, strFile);
    bWriteProfileString(strSlotKey("Text_%i", nSlot), "Text", strText, strFile);
    return true;
}

bool bFindNote(const CString& strTitle, CRNotes& note)
{
    using namespace kvnoteslibrary;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    for (const CString& strFile : {pDoc->strGetNotes2File(), pDoc->strGetNotesFile()})
    {
        const int nCount = nSlotCount(strFile);
        for (int i = 1; i <= nCount; ++i)
        {
            CRNotes found;
            if (bReadNote(i, found, strFile) && found.m_strTitle.CompareNoCase(strTitle) == 0)
            {
                // Assigned only on a match, so the caller's note keeps its content when nothing is
                // found. As the user file comes first, a user note hides a system note of the same
                // title.
                note = found;
                return true;
            }
        }
    }
    return false;
}

void vConvertNoteCodes(CString& strText, int nDirection)
{
    // Each replacement works on the result of the earlier ones, so the row order matters wherever
    // one shown text contains another.
    for (const kvnoteslibrary::SNoteCode& row : kvnoteslibrary::g_aNoteCodes)
    {
        CString strShown;
        strShown.LoadString(row.nStringId);
        // The brackets belong to the search text, which keeps code 20 from matching inside
        // "<200>".
        const CString strCode = kvnoteslibrary::strSlotKey("<%i>", row.nCode);
        if (nDirection == NOTE_CODES_TO_DISPLAY)
            strText.Replace(strCode, strShown);
        else if (!strShown.IsEmpty())
            strText.Replace(strShown, strCode);
    }
}
