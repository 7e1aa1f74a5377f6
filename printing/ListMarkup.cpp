/*
 * Produces the font lines and block commands placed around list text, taking the form font from
 * the active document at each call. The monospaced wrapper and the revision columns share that
 * lookup, so both use the same face and size.
 */
#include "printing/ListMarkup.h"

#include "app/KapDoc.h"
#include "printing/PathHelpers.h"
#include "project/RCommon.h"

namespace {

void vGetFormFont(CString& strFace, int& nSize)
{
    strFace.Empty();
    nSize = 0;
    if (CKapDoc* pDoc = pGetActiveDoc()) {
        strFace = pDoc->pGetCommon()->strGetText(17);
        nSize = pDoc->pGetCommon()->nGetInt(215);
    }
}

} // namespace

CString strFormFontLine()
{
    CString strFace;
    int nSize = 0;
    vGetFormFont(strFace, nSize);
    CString strLine;
    strLine.Format("[%s,%i]\r\n", LPCTSTR(strFace), nSize);
    return strLine;
}

CString strWrapMonospaced(const CString& strBody)
{
    if (strBody.IsEmpty())
        return strBody;
    CString strFace;
    int nSize = 0;
    vGetFormFont(strFace, nSize);
    CString strOpen, strClose;
    strOpen.Format("[Courier New,%i]\r\n", nSize);
    strClose.Format("\r\n[%s,%i]", LPCTSTR(strFace), nSize);
    return strOpen + strBody + strClose;
}

bool bBuildRevisionColumns(CString& strFirst, CString& strSecond, CString& strThird)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->m_aRevisionRows.GetSize() == 0)
        return false;
    const CString strFont = strFormFontLine();
    strFirst = strFont + "[BLOCK_INVERSE_NEWLINE]\r\n";
    strSecond = strThird = strFont + "[BLOCK_INVERSE_NEWLINE]\r\n[BLOCK_ALIGN]\r\n";
    const int nStyle = pDoc->m_nRevisionNumbering;
    for (INT_PTR i = 0; i < pDoc->m_aRevisionRows.GetSize(); ++i) {
        CStringArray aCells;
        vSplitByString(pDoc->m_aRevisionRows[i], "||", aCells);
        // Short rows are padded to three cells so that the reads below stay in range.
        while (aCells.GetSize() < 3)
            aCells.Add(CString());
        CString strNumber;
        // Style 2 marks the rows A., B., C., other positive styles 1., 2., 3., and zero or less
        // adds no number.
        if (nStyle == 2)
            strNumber.Format("%c. ", char('A' + i));
        else if (nStyle >= 1)
            strNumber.Format("%i. ", int(i + 1));
        // Each row adds one line to each column, blank cells included, which keeps the three texts
        // level.
        strFirst += "\r\n" + strNumber + aCells[0];
        strSecond += "\r\n" + aCells[1];
        strThird += "\r\n" + aCells[2];
    }
    return true;
}
