// The form's template language: reading the lines, values, expressions and
// conditions, and the commands that draw the sheet and queue its texts.
#include "printing/RForm.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "drawing/RNotes.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/WinProfile.h"
#include "printing/QuoteInstr.h"
#include "printing/RFormText.h"
#include "views/RInsertTools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kvform {

// A line is read in pieces of at most this many characters.
constexpr UINT LINE_PIECE = 80;

// Only blanks separate; a tab stays part of its token. Runs of blanks give no empty tokens, so
// "SETV  A 10" yields three, and callers may read a token's first character without a length test.
void vSplitTokens(const CString& strLine, CStringArray& arTokens)
{
    arTokens.RemoveAll();
    const int nLength = strLine.GetLength();
    int i = 0;
    while (i < nLength) {
        while (i < nLength && strLine[i] == ' ')
            ++i;
        const int nStart = i;
        while (i < nLength && strLine[i] != ' ')
            ++i;
        if (i > nStart)
            arTokens.Add(strLine.Mid(nStart, i - nStart));
    }
}

bool bIsDigit(char c) { return c >= '0' && c <= '9'; }

// Wraps like the 32-bit arithmetic the forms were written for.
int nWrap(int64_t n) { return int(int32_t(uint32_t(uint64_t(n)))); }

// Read from the program's ini file at each call, so a changed setting takes effect at the next
// condition that asks for it.
int nQuoteSetting(LPCTSTR lpszKey, int nDefault)
{
    return GetPrivateProfileInt("Quote", lpszKey, nDefault, CKapApp::strGetIniPath(TRUE));
}

} // namespace kvform

using namespace kvform;

// Both directions walk the same pointer table, which keeps them in step. The order, text first and
// then the six numbers, is the stored format: moving an entry makes existing data load into the
// wrong fields.
template <>
void AFXAPI SerializeElements<CRFormTextJob>(CArchive& ar, CRFormTextJob* pJobs, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        CRFormTextJob& job = pJobs[i];
        int* apnValues[] = {&job.nX, &job.nY, &job.nHeight, &job.nWeight, &job.nUnderline, &job.nAlign};
        if (ar.IsStoring()) {
            ar << job.strText;
            for (int* pn : apnValues)
                ar << *pn;
        } else {
            ar >> job.strText;
            for (int* pn : apnValues)
                ar >> *pn;
        }
    }
}

// Reads the digits that follow the command name: "BOX5" with 3 characters skipped gives 5, plain
// "BOX" gives 0. Negative numbers become 0 too, which GDI draws as a line one pixel wide.
int nGetPenWidth(const CString& strKeyword, int nSkip)
{
    if (nSkip < 0 || nSkip > strKeyword.GetLength())
        return 0;
    return std::max(0, std::atoi(LPCTSTR(strKeyword) + nSkip));
}

// The 10 is the list's block size, not a limit on the texts. Device context, data and print object
// are kept as pointers and must outlive their use here.
CRForm::CRForm(CDC* pDCIn, double* pDataIn, CRPrint* pPrintIn, bool bProductionSetIn)
    : CList<CRFormTextJob, const CRFormTextJob&>(10), pDC(pDCIn), pData(pDataIn), pPrint(pPrintIn),
      bProductionSet(bProductionSetIn)
{
}

CRForm::~CRForm()
{
    if (file.m_hFile != CFile::hFileNull)
        file.Close();
    RemoveAll();
}

CKapDoc* CRForm::pGetDoc() const { return pGetActiveDoc(); }

// Runs no lines; it only sets the two variables that the form's lines read for the cell.
void CRForm::vExecRowCol(int nRow, int nCol)
{
    vSetVariable("$ROW", nRow);
    vSetVariable("$COL", nCol);
}

void CRForm::vSetTypeValues(const CDWordArray& arValues) { arTypeValues.Copy(arValues); }

void CRForm::vSetPageNumbers(int nPageNo, int nPageCountIn)
{
    nPage = nPageNo;
    nPageCount = nPageCountIn;
}

// Switches reading between the file, for null, and an array of lines. The former source is
// returned so that the caller can put it back, which lets loops nest.
CStringArray* CRForm::pSetLineSource(CStringArray* pNewLines)
{
    CStringArray* pOld = pLines;
    pLines = pNewLines;
    return pOld;
}

bool CRForm::bReadLine(CString& strLine)
{
    // Lines taken from an array are removed from it, so the array is empty after a run and cannot
    // be used twice.
    if (pLines != nullptr) {
        if (pLines->GetSize() == 0)
            return false;
        strLine = pLines->GetAt(0);
        pLines->RemoveAt(0);
        return true;
    }
    if (file.m_hFile == CFile::hFileNull)
        return false;
    // A line longer than one piece comes back as several lines, each then parsed as a command of
    // its own.
    char szPiece[LINE_PIECE] = {};
    if (file.ReadString(szPiece, LINE_PIECE) == nullptr)
        return false;
    strLine = szPiece;
    int nEnd = strLine.GetLength();
    while (nEnd > 0 && (strLine[nEnd - 1] == '\n' || strLine[nEnd - 1] == '\r'))
        --nEnd;
    strLine = strLine.Left(nEnd);
    return true;
}

// Names match exactly, including case. An unknown name leaves nValue as the caller set it.
bool CRForm::bGetVariable(const CString& strName, int& nValue) const
{
    for (INT_PTR i = 0; i < arNames.GetSize(); ++i)
        if (arNames[i] == strName) {
            nValue = arValues[i];
            return true;
        }
    return false;
}

// arNames and arValues run in parallel, so a new variable must be added to both; a known one is
// overwritten in place.
void CRForm::vSetVariable(const CString& strName, int nValue)
{
    for (INT_PTR i = 0; i < arNames.GetSize(); ++i)
        if (arNames[i] == strName) {
            arValues[i] = nValue;
            return;
        }
    arNames.Add(strName);
    arValues.Add(nValue);
}

// Accepts one optional sign followed by a number or a variable name: "-12", "+A" and "$ROW" pass,
// while "--5" or a lone sign fails. Digits end at the first other character, so "12x" is 12.
// nValue is written only on success.
bool CRForm::bGetValue(const CString& strToken, int& nValue) const
{
    int i = 0;
    bool bNegative = false;
    if (!strToken.IsEmpty() && (strToken[0] == '-' || strToken[0] == '+')) {
        bNegative = strToken[0] == '-';
        i = 1;
    }
    if (i >= strToken.GetLength() || strToken[i] == '-' || strToken[i] == '+')
        return false;
    int64_t nResult = 0;
    if (bIsDigit(strToken[i])) {
        // Capped at each digit, so a number of any length ends at 2147483647 and the 64-bit sum
        // cannot overflow.
        for (; i < strToken.GetLength() && bIsDigit(strToken[i]); ++i)
            nResult = std::min<int64_t>(nResult * 10 + (strToken[i] - '0'), INT32_MAX);
    } else {
        int nVariable = 0;
        if (!bGetVariable(strToken.Mid(i), nVariable))
            return false;
        nResult = nVariable;
    }
    // Negated in 64 bits and then wrapped: the negative of -2147483648 is again -2147483648.
    nValue = nWrap(bNegative ? -nResult : nResult);
    return true;
}

// Works strictly from left to right without precedence, starting from 0: "10 +5 *2" gives 30, and
// "10 MAX20 /3" gives 20 / 3 = 6. One operand that cannot be read makes the whole expression 0.
int CRForm::nEvaluate(const CStringArray& arTokens, int nFirst) const
{
    int64_t nResult = 0;
    for (INT_PTR i = nFirst; i < arTokens.GetSize(); ++i) {
        const CString& strToken = arTokens[i];
        char cOp = '+';
        int nSkip = 0;
        // The prefix is tested before any variable is looked up, so a variable whose name begins
        // with MAX cannot be used as a plain operand.
        if (strToken.Left(3) == "MAX") {
            cOp = 'M';
            nSkip = 3;
        } else if (strToken[0] == '*' || strToken[0] == '/' || strToken[0] == '-') {
            cOp = strToken[0];
            nSkip = 1;
        }
        const CString strOperand = strToken.Mid(nSkip);
        // An operator must be joined to its operand. One standing alone is skipped and the next
        // token is simply added: "10 * 2" gives 12.
        if (strOperand.IsEmpty() && nSkip > 0)
            continue;
        int nOperand = 0;
        if (!bGetValue(strOperand, nOperand))
            return 0;
        switch (cOp) {
        case '*': nResult = nWrap(nResult * nOperand); break;
        case '/':
            // Division by zero leaves the result so far unchanged.
            if (nOperand != 0)
                nResult = nWrap(nResult / nOperand);
            break;
        case '-': nResult = nWrap(nResult - nOperand); break;
        case 'M': nResult = std::max<int64_t>(nResult, nOperand); break;
        default: nResult = nWrap(nResult + nOperand); break;
        }
    }
    // The cast loses nothing, since each step above has already brought the result back to 32
    // bits.
    return int(nResult);
}

// Judges the tokens from nFirst up to but not including nLast. An empty range is false, so an AND
// with one side missing is false as well.
bool CRForm::bCondition(const CStringArray& arTokens, int nFirst, int nLast) const
{
    if (nFirst >= nLast)
        return false;
    // Splitting at AND comes before the test for NOT, so NOT binds only its own part: "NOT 3D AND
    // PORTRAIT" means not 3D, and portrait.
    for (int i = nFirst; i < nLast; ++i)
        if (arTokens[i] == "AND")
            return bCondition(arTokens, nFirst, i) && bCondition(arTokens, i + 1, nLast);
    const CString& strWord = arTokens[nFirst];
    if (strWord == "NOT")
        return !bCondition(arTokens, nFirst + 1, nLast);
    CKapDoc* pDoc = pGetDoc();
    const bool bFloorMode = pDoc != nullptr && pDoc->bIsRestricted();
    if (strWord == "3D")
        return b3D;
    if (strWord == "NOTES")
        return !b3D && pDoc != nullptr && pDoc->pGetNotesAr() != nullptr && pDoc->pGetNotesAr()->GetSize() > 0;
    // The height is taken absolute because y grows upwards in the sheet's mapping, which can make
    // the rectangle's height negative. A square sheet is not portrait.
    if (strWord == "PORTRAIT")
        return rcPrintable.Width() < std::abs(rcPrintable.Height());
    if (strWord == "TREATMENT")
        return !bFloorMode && nQuoteSetting("ShowTreatment", 1) != 0;
    if (strWord == "CUTTING")
        return nQuoteSetting("ShowCut", 0) != 0;
    if (strWord == "PRESSING")
        return nQuoteSetting("ShowPress", 0) != 0;
    if (strWord == "MULTICOLUMN") {
        // With instruction values 2500 at 0, 100 at 22 and 80 at 24, the span of 2400 holds 30
        // rows, and the condition is true from a TrussRows of 32 on.
        const int nRowHeight = nGetInstrValue(24);
        int nRows = std::abs(nGetInstrValue(22) - nGetInstrValue(0));
        // A form that sets no row height leaves the span undivided, as
        // expressions do.
        if (nRowHeight != 0)
            nRows /= nRowHeight;
        return nQuoteSetting("TrussRows", 0) > nRows + 1;
    }
    if (strWord == "TYPE") {
        int nIndex = 0, nValue = 0;
        // Needs exactly an index and a value after the word: "TYPE 2 5" is true when the third
        // type value is 5. An index outside the array is false, not an error.
        if (nLast - nFirst != 3 || !bGetValue(arTokens[nFirst + 1], nIndex) || !bGetValue(arTokens[nFirst + 2], nValue))
            return false;
        return nIndex >= 0 && nIndex < arTypeValues.GetSize() && arTypeValues[nIndex] == DWORD(nValue);
    }
    if (strWord == "FLOORMODE")
        return bFloorMode;
    // These two words are true in every case; any word not known here is false.
    return strWord == "TVKVER" || strWord == "LMVER";
}

// Truncates towards zero: at the factor 0.707 a length of 1000 becomes 707, and -15 becomes -10.
int CRForm::nFormUnits(int nValue) const { return dFactor == 1.0 ? nValue : int(nValue * dFactor); }

bool CRForm::bGetCoord(const CString& strToken, int& nValue) const
{
    if (!bGetValue(strToken, nValue))
        return false;
    nValue = nFormUnits(nValue);
    return true;
}

// Sorts the printable area's edges first, so it works whichever of top and bottom holds the larger
// y.
void CRForm::vClampPoint(CPoint& pt) const
{
    const int nTop = std::max(rcPrintable.top, rcPrintable.bottom);
    const int nBottom = std::min(rcPrintable.top, rcPrintable.bottom);
    pt.x = std::clamp(pt.x, std::min(rcPrintable.left, rcPrintable.right), std::max(rcPrintable.left, rcPrintable.right));
    pt.y = std::clamp(pt.y, nBottom, nTop);
}

// Trims each side on its own for a y axis that points upwards: top is the larger value and is cut
// down, bottom the smaller and is raised.
void CRForm::vClampRect(CRect& rc) const
{
    const int nTop = std::max(rcPrintable.top, rcPrintable.bottom);
    const int nBottom = std::min(rcPrintable.top, rcPrintable.bottom);
    rc.left = std::max(rc.left, rcPrintable.left);
    rc.top = std::min(rc.top, nTop);
    rc.right = std::min(rc.right, rcPrintable.right);
    rc.bottom = std::max(rc.bottom, nBottom);
}

// The first pair of values is the lower-left corner, the second the upper-right one, given either
// as a position or, with bFromEdges, as distances from the sheet's far edges.
void CRForm::vDrawRect(const CString& strKeyword, const CStringArray& arTokens, bool bFilled, bool bFromEdges)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The second corner is read unscaled, because the subtraction below works with the sheet's
    // size in form units. With $WIDTH 2970, a distance of 100 and the factor 0.707, x2 becomes
    // 2870 and only then 2029.
    if (!bGetCoord(arTokens[1], x1) || !bGetCoord(arTokens[2], y1) || !bGetValue(arTokens[3], x2) ||
        !bGetValue(arTokens[4], y2))
        return;
    if (bFromEdges) {
        // Distances from the right and top edges of the sheet, as the form
        // last set them: by name, since the pick-list grid's "$ROW" and
        // "$COL" may have been made before the sheet's variables.
        int nWidth = 0, nHeight = 0;
        bGetVariable("$WIDTH", nWidth);
        bGetVariable("$HEIGHT", nHeight);
        x2 = nWrap(int64_t(nWidth) - x2);
        y2 = nWrap(int64_t(nHeight) - y2);
    }
    x2 = nFormUnits(x2);
    y2 = nFormUnits(y2);
    CRect rc(x1 + ptOrigin.x, y2 + ptOrigin.y, x2 + ptOrigin.x, y1 + ptOrigin.y);
    vClampRect(rc);
    if (pDC == nullptr)
        return;
    // The width is looked for right behind the name, 5 letters for FRAME and 3 for BOX, wherever
    // the name stands in the keyword.
    CPen pen(PS_SOLID, nGetPenWidth(strKeyword, strKeyword.Find(bFromEdges ? "FRAME" : "BOX") + (bFromEdges ? 5 : 3)),
             RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Rectangle also fills the inside with the brush selected in the device context; the four
    // lines leave what is already there visible.
    if (bFilled) {
        pDC->Rectangle(rc.left, rc.top, rc.right, rc.bottom);
    } else {
        pDC->MoveTo(rc.left, rc.bottom);
        pDC->LineTo(rc.right, rc.bottom);
        pDC->LineTo(rc.right, rc.top);
        pDC->LineTo(rc.left, rc.top);
        pDC->LineTo(rc.left, rc.bottom);
    }
    // The old pen must go back before the local pen is destroyed at the end of the method, as GDI
    // does not delete a selected pen.
    pDC->SelectObject(pOldPen);
}

void CRForm::vDrawLine(const CString& strKeyword, const CStringArray& arTokens)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!bGetCoord(arTokens[1], x1) || !bGetCoord(arTokens[2], y1) || !bGetCoord(arTokens[3], x2) ||
        !bGetCoord(arTokens[4], y2))
        return;
    CPoint ptFrom(x1 + ptOrigin.x, y1 + ptOrigin.y);
    CPoint ptTo(x2 + ptOrigin.x, y2 + ptOrigin.y);
    // Each end is moved into the printable area by itself, not clipped along the line, so a
    // slanted line that leaves the area changes its slope.
    vClampPoint(ptFrom);
    vClampPoint(ptTo);
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, nGetPenWidth(strKeyword, strKeyword.Find("LINE") + 4), RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(ptFrom);
    pDC->LineTo(ptTo);
    pDC->SelectObject(pOldPen);
}

// Counts from the sheet's corner in ptStart, not from the current origin, so moves do not add up.
// PLACE keeps the origin inside the printable area; ORIGO may set it outside.
void CRForm::vMoveOrigin(const CStringArray& arTokens, bool bClamp)
{
    int x = 0, y = 0;
    if (!bGetCoord(arTokens[1], x) || !bGetCoord(arTokens[2], y))
        return;
    ptOrigin = CPoint(ptStart.x + x, ptStart.y + y);
    if (bClamp)
        vClampPoint(ptOrigin);
}

// Draws nothing: the rectangle is only noted, and vPrint hands it to its caller. The point given
// is the upper-left corner, from which the height runs downwards.
void CRForm::vAddPicture(const CStringArray& arTokens)
{
    int x = 0, y = 0, w = 0, h = 0;
    if (!bGetCoord(arTokens[1], x) || !bGetCoord(arTokens[2], y) || !bGetCoord(arTokens[3], w) ||
        !bGetCoord(arTokens[4], h))
        return;
    CRect rc(x + ptOrigin.x, y + ptOrigin.y, x + ptOrigin.x + w, y + ptOrigin.y - h);
    arPictures.Add(rc);
}

// The index is a single token and the rest of the line an expression, so "INSTR 24 40 *2" stores
// 80 at 24.
void CRForm::vSetInstruction(const CStringArray& arTokens)
{
    int nIndex = 0;
    if (!bGetValue(arTokens[1], nIndex))
        return;
    pGetInstr()->vSetInstr(nIndex, nEvaluate(arTokens, 2));
}

// Reads the style from fixed places: in "TEXT_24102" the height is 24, 1 underlines, 0 is the
// weight and 2 centres. vExecLine has checked the keyword's length, so all five characters exist.
void CRForm::vQueueText(const CString& strKeyword, const CStringArray& arTokens, bool bLiteral)
{
    int x = 0, y = 0;
    if (!bGetCoord(arTokens[1], x) || !bGetCoord(arTokens[2], y))
        return;
    // The five characters after the keyword's underscore.
    const CString strStyle = strKeyword.Mid(bLiteral ? 5 : 4, 5);
    CRFormTextJob job;
    // A literal text is put together again from its tokens with one blank between them, so wider
    // gaps in the form's line are lost. A frame text that cannot be found queues nothing.
    if (bLiteral) {
        job.strText = arTokens[3];
        for (INT_PTR i = 4; i < arTokens.GetSize(); ++i)
            job.strText += " " + arTokens[i];
    } else if (!bGetFrameText(arTokens[3], job.strText)) {
        return;
    }
    job.nX = x + ptOrigin.x;
    job.nY = y + ptOrigin.y;
    job.nHeight = std::atoi(strStyle.Left(2));
    // On a scaled sheet the text shrinks with it, rounded to the nearest unit: 30 gives 21.3 and
    // so 21.
    if (std::abs(dFactor - 1.0) > 0.01)
        job.nHeight = int(std::lround(job.nHeight * 71.0 / 100.0));
    job.nUnderline = strStyle[2] == '1' ? 1 : 0;
    job.nWeight = bIsDigit(strStyle[3]) ? strStyle[3] - '0' : 0;
    job.nAlign = strStyle[4] == '1' ? TA_RIGHT : (strStyle[4] == '2' ? TA_CENTER : TA_LEFT);
    AddTail(job);
}

bool CRForm::bCentredRect(const CStringArray& arTokens, CRect& rc) const
{
    int cx = 0, cy = 0, w = 0, h = 0;
    if (!bGetCoord(arTokens[1], cx) || !bGetCoord(arTokens[2], cy) || !bGetCoord(arTokens[3], w) ||
        !bGetCoord(arTokens[4], h))
        return false;
    // Right and top are derived from left and bottom, not halved again, so the size stays exact
    // for odd values: centre 200 and width 101 give 150 to 251.
    rc.left = cx - w / 2 + ptOrigin.x;
    rc.bottom = cy - h / 2 + ptOrigin.y;
    rc.right = rc.left + w;
    rc.top = rc.bottom + h;
    return true;
}

// First takes the body out of the current source up to the matching END, then runs it. The order
// matters: a loop that is not run must still have its lines consumed, or they would be executed
// once as ordinary lines.
void CRForm::vRunLoop(const CStringArray& arTokens)
{
    CStringArray arBody;
    int nDepth = 1;
    CString strLine;
    CStringArray arLineTokens;
    while (bReadLine(strLine)) {
        CString strText = strLine;
        const int nComment = strText.Find("!!");
        if (nComment >= 0)
            strText = strText.Left(nComment);
        vSplitTokens(strText, arLineTokens);
        if (arLineTokens.GetSize() == 0)
            continue;
        // Stored with its comment, which vExecLine cuts off again. The closing END goes in too and
        // is ignored there, while the END of an inner loop is needed by that loop's own
        // collecting.
        arBody.Add(strLine);
        CString strKeyword = arLineTokens[0];
        strKeyword.MakeUpper();
        if (strKeyword == "FOR")
            ++nDepth;
        else if (strKeyword == "END" && --nDepth == 0)
            break;
    }
    int nFrom = 0, nTo = 0;
    if (!bGetValue(arTokens[1], nFrom) || !bGetValue(arTokens[2], nTo) || nTo < nFrom)
        return;
    // "FOR 1 3" runs the body three times. No variable is set to the count, so a body that needs
    // one must keep it with SETV. The count is 64-bit because the span of two int values can
    // exceed an int.
    for (int64_t n = int64_t(nTo) - nFrom + 1; n > 0; --n) {
        // Each pass needs a fresh copy, since reading removes the lines from the array.
        CStringArray arRun;
        arRun.Copy(arBody);
        CStringArray* pOld = pSetLineSource(&arRun);
        vExecLine();
        pSetLineSource(pOld);
    }
}

// Executes lines until the current source is used up. bExecute is local, so a condition inside a
// loop body ends with that pass and does not reach the lines after the loop.
void CRForm::vExecLine()
{
    bool bExecute = true;
    CString strLine;
    CStringArray arTokens;
    while (bReadLine(strLine)) {
        // Only the very first character marks a comment line. A command that begins with C, such
        // as CONS, is therefore reached only when its line is indented.
        if (strLine.IsEmpty() || strLine[0] == 'C' || strLine[0] == 'c')
            continue;
        const int nComment = strLine.Find("!!");
        if (nComment >= 0)
            strLine = strLine.Left(nComment);
        vSplitTokens(strLine, arTokens);
        const INT_PTR nTokens = arTokens.GetSize();
        if (nTokens == 0)
            continue;
        CString strKeyword = arTokens[0];
        strKeyword.MakeUpper();

        // One flag serves all conditions, so they do not nest: an inner IF replaces the outer
        // result, and the first ENDIF switches execution on again.
        if (strKeyword == "IF") {
            bExecute = bCondition(arTokens, 1, int(nTokens));
        } else if (strKeyword == "ELSE") {
            bExecute = !bExecute;
        } else if (strKeyword == "ENDIF") {
            bExecute = true;
        } else if (!bExecute) {
            continue;
        } else if (strKeyword == "SETV" && nTokens >= 3) {
            vSetVariable(arTokens[1], nEvaluate(arTokens, 2));
        } else if (strKeyword.Find("FRAME") >= 0 && nTokens == 5) {
            vDrawRect(strKeyword, arTokens, true, true);
        } else if (strKeyword.Find("BOX") >= 0 && nTokens == 5) {
            vDrawRect(strKeyword, arTokens, false, false);
        } else if (strKeyword.Find("LINE") >= 0 && nTokens == 5) {
            vDrawLine(strKeyword, arTokens);
        } else if ((strKeyword == "ORIGO" || strKeyword == "PLACE") && nTokens == 3) {
            vMoveOrigin(arTokens, strKeyword == "PLACE");
        } else if (strKeyword == "BILD" && nTokens == 5) {
            vAddPicture(arTokens);
        } else if (strKeyword == "INSTR" && nTokens >= 3) {
            vSetInstruction(arTokens);
        } else if (strKeyword.Left(4) == "TEX_" && strKeyword.GetLength() == 9 && nTokens == 4) {
            vQueueText(strKeyword, arTokens, false);
        } else if (strKeyword.Left(5) == "TEXT_" && strKeyword.GetLength() == 10 && nTokens >= 4) {
            vQueueText(strKeyword, arTokens, true);
        } else if (strKeyword.Left(4) == "LOGO" && (nTokens == 5 || nTokens == 6)) {
            vDrawLogo(strKeyword, arTokens);
        } else if ((strKeyword == "SIGN" || strKeyword == "CONS" || strKeyword == "REVW") && nTokens == 5) {
            vDrawSignature(strKeyword, arTokens);
        } else if (strKeyword == "FOR" && nTokens == 3) {
            vRunLoop(arTokens);
        }
    }
}

// Prepares the scale, the sheet's variables and the origin, executes the form's lines, and then
// delivers the picture rectangles. The texts are only queued meanwhile and come out at the end or,
// without bDrawTextsNow, stay in the list.
void CRForm::vPrint(const CString& strFile, const CRect& rcPrint, bool bIsPreview, CArray<CRect, CRect&>& arRects,
                    bool bDrawTextsNow)
{
    rcPrintable = rcPrint;
    bPreview = bIsPreview;
    arPictures.RemoveAll();
    CSize szSheet(0, 0), szOffset(0, 0);
    if (pDC != nullptr) {
        // The sheet is laid out in tenths of a millimetre with y pointing upwards; a device that
        // refuses this mapping prints nothing.
        if (pDC->GetMapMode() != MM_LOMETRIC && pDC->SetMapMode(MM_LOMETRIC) == 0)
            return;
        POINT apt[3] = {{0, 0},
                        {pDC->GetDeviceCaps(PHYSICALWIDTH), pDC->GetDeviceCaps(PHYSICALHEIGHT)},
                        {pDC->GetDeviceCaps(PHYSICALOFFSETX), pDC->GetDeviceCaps(PHYSICALOFFSETY)}};
        pDC->DPtoLP(apt, 3);
        // Differences to the converted zero point are used because the device context's origin may
        // be shifted. The absolute values remove the sign that the upward y axis gives the
        // heights.
        szSheet = CSize(apt[1].x - apt[0].x, std::abs(apt[1].y - apt[0].y));
        szOffset = CSize(std::abs(apt[2].x - apt[0].x), std::abs(apt[2].y - apt[0].y));
    }
    // A sheet of 2100 by 2970 keeps the factor 0.707, and so does one of 2970 by 4200, since both
    // sides must exceed 3000 for the factor to return to 1.
    dFactor = nEnlarge != 0 ? 0.707 : 1.0;
    // Sheets above 300 mm both ways are large enough as they are.
    if (szSheet.cx > 3000 && szSheet.cy > 3000)
        dFactor = 1.0;
    // Scales the caller's own number in place, again at each call, so the caller has to supply the
    // unscaled value before printing once more.
    if (pData != nullptr)
        *pData *= dFactor;

    if (file.m_hFile != CFile::hFileNull)
        file.Close();
    if (!file.Open(strFile, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return;

    // Set, not added: a form printed again starts from this sheet, not from
    // what its last run left in these variables.
    CKapDoc* pDoc = pGetDoc();
    // Given in form units, so that later scaling leads back to the sheet: 2100 / 0.707 gives 2970,
    // which nFormUnits turns into 2099.
    vSetVariable("$WIDTH", int(szSheet.cx / dFactor));
    vSetVariable("$HEIGHT", int(szSheet.cy / dFactor));
    vSetVariable("$NOTES_WIDTH", pDoc != nullptr ? pDoc->nGetCommonInt(216) * 10 : 0);
    const int nMarginX = int(szOffset.cx / dFactor);
    const int nMarginY = int(szOffset.cy / dFactor);
    vSetVariable("$MARG_LEFT", nMarginX);
    vSetVariable("$MARG_TOP", nMarginY);
    vSetVariable("$MARG_BOTTOM", nMarginY);
    vSetVariable("$MARG_RIGHT", nMarginX);

    // The lower-left corner of the sheet, seen from the printable area's
    // upper-left corner.
    ptStart = CPoint(-szOffset.cx, -(szSheet.cy - szOffset.cy));
    // With a sheet height of 2970 and a top offset of 40, the start lies at y = -2930. It stays
    // fixed for the run, while ptOrigin moves with ORIGO and PLACE.
    ptOrigin = ptStart;
    vExecLine();
    file.Close();

    // Appended to whatever the caller's array already holds.
    for (INT_PTR i = 0; i < arPictures.GetSize(); ++i)
        arRects.Add(arPictures[i]);
    if (bDrawTextsNow)
        vOutputTextJobs();
}
