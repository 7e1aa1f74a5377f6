/*
 * Limits an edit field to permitted character classes and, in numeric fields, shows a rounded
 * number while keeping the fuller text behind it. csShown holds the rounded text and csFull the
 * text it came from; as long as the window still shows csShown, reading gives csFull, otherwise
 * what stands in the window counts. Values are converted to the field's unit, written to the
 * window and then rounded by vFormat, which reads them back from there, so the control must be
 * attached first. Reading takes the opposite way through strGetText and dValueOf. When the focus
 * leaves, the range is checked and a slope entry is turned into degrees.
 */
#include "views/ParsedEdit.h"

#include "loads/RUnit.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kvparsededit {

// A string resource with one message per line: first for a lower limit, then for an upper one,
// then for both.
const UINT kRangeMessages = 63157;

// Characters a file or path name can never hold (the path rule lets the
// backslash through).
bool bForbiddenInName(BYTE ch, bool bPath)
{
    // Slash, colon and point are refused under the path rule too. nClassOf then falls back on the
    // character's own class, so a point still passes where ALLOW_POINT is set.
    switch (ch) {
    case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '|': case '.':
        return true;
    case '\\':
        return !bPath;
    default:
        return false;
    }
}

// A number piece of a slope: the whole trimmed text must read as a number.
bool bReadNumber(CString strPiece, double& dValue)
{
    strPiece.Trim();
    if (strPiece.IsEmpty())
        return false;
    char* pEnd = nullptr;
    const char* psz = strPiece;
    // strtod stops at the first character it cannot use: for "12a" pEnd points at the a and the
    // text is refused. dValue has been written by then, so callers must go by the result.
    dValue = strtod(psz, &pEnd);
    return pEnd != psz && *pEnd == '\0';
}

} // namespace kvparsededit

BEGIN_MESSAGE_MAP(CParsedEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CParsedEdit::CParsedEdit() = default;
CParsedEdit::~CParsedEdit() = default;

// The mask is stored before the window is looked at, so a call on an attached control just changes
// what may be typed.
BOOL CParsedEdit::bSubclassEdit(UINT nID, CWnd* pParent, WORD nAllowed)
{
    nAllow = nAllowed;
    if (m_hWnd)
        return TRUE;
    return SubclassDlgItem(nID, pParent);
}

// The pointer is kept, so the record must live as long as the field uses it. Null means values
// pass unconverted. Text already shown is not converted again.
void CParsedEdit::vSetUnit(CRUnit* pUnitRecord, int nKind)
{
    pUnit = pUnitRecord;
    nUnitKind = nKind;
}

// The limits cannot cross: with a maximum of 100, a minimum of 150 is stored as 100. The current
// text is checked against the new limit at once. Limits are in the unit of dGetValue, not of the
// display.
void CParsedEdit::vSetMin(double dValue, BOOL bShowMessage)
{
    dMin = bHasMax && dValue > dMax ? dMax : dValue;
    bHasMin = 1;
    vCheckRange(bShowMessage);
}

// Mirrors vSetMin: with a minimum of 10, a maximum of 5 is stored as 10.
void CParsedEdit::vSetMax(double dValue, BOOL bShowMessage)
{
    dMax = bHasMin && dValue < dMin ? dMin : dValue;
    bHasMax = 1;
    vCheckRange(bShowMessage);
}

CString CParsedEdit::strWindowText() const
{
    CString s;
    if (m_hWnd)
        GetWindowText(s);
    return s;
}

void CParsedEdit::vWriteText(const CString& strText)
{
    if (m_hWnd)
        SetWindowText(strText);
}

// The text is written with six decimals first, because vFormat takes csFull from the window. A
// value of 2.3456 at two decimals leaves "2.345600" in csFull and the rounded text on show.
void CParsedEdit::vSetValue(double dValue, int nDecimal)
{
    if (pUnit)
        dValue = pUnit->dConvert(nUnitKind, dValue, true);
    CString s;
    s.Format("%f", dValue);
    vWriteText(s);
    vFormat(0, nDecimal);
}

void CParsedEdit::vUpdateValue(double dValue, int nDecimal)
{
    if (pUnit)
        dValue = pUnit->dConvert(nUnitKind, dValue, true);
    CString s;
    s.Format("%f", dValue);
    // Compared with what the field means, so an unchanged value keeps both
    // its display and the caret.
    if (s == strGetText())
        return;
    vWriteText(s);
    vFormat(0, nDecimal);
}

// The text is taken to be in the displayed unit already, so nothing is converted; null clears the
// field.
void CParsedEdit::vSetText(LPCTSTR lpszText, int nDecimal)
{
    vWriteText(lpszText ? lpszText : "");
    vFormat(0, nDecimal);
}

void CParsedEdit::vSetInt(int nValue)
{
    CString s;
    s.Format("%d", nValue);
    // Without this an old match could survive: if 2.6 was on show as "3", writing the integer 3
    // would make strGetText return the 2.6 again.
    csShown.Empty();
    vWriteText(s);
}

void CParsedEdit::vUpdateInt(int nValue)
{
    CString s;
    s.Format("%i", nValue);
    if (s == strWindowText())
        return;
    csShown.Empty();
    vWriteText(s);
}

void CParsedEdit::vSetValues(const CArray<double, double>& adValues)
{
    CString strAll;
    for (INT_PTR i = 0; i < adValues.GetSize(); ++i) {
        const double d = pUnit ? pUnit->dConvert(nUnitKind, adValues[i], true) : adValues[i];
        CString s;
        // List entries are written as whole numbers, with no fuller text kept behind them. The
        // comma parts the entries, and bGetValues trims the blank after it.
        s.Format("%.0f", d);
        if (i > 0)
            strAll += ", ";
        strAll += s;
    }
    csShown.Empty();
    vWriteText(strAll);
}

// Comparing the texts also catches changes that do not pass through OnChar, such as pasting.
bool CParsedEdit::bShowsRounded()
{
    // An emptied field means nothing, whatever was shown in it before.
    return !csShown.IsEmpty() && !csFull.IsEmpty() && strWindowText() == csShown;
}

// A typed decimal comma becomes a point, which atof needs. Lists must not be read this way, so
// bGetValues goes to the window text itself.
CString CParsedEdit::strGetText()
{
    if (!bIsNumeric())
        return strWindowText();
    if (bShowsRounded())
        return csFull;
    CString s = strWindowText();
    const int nComma = s.Find(',');
    if (nComma >= 0)
        s.SetAt(nComma, '.');
    return s;
}

// The inverse of the conversion in vSetValue. atof gives 0 for text that does not begin with a
// number.
double CParsedEdit::dValueOf(const CString& strText)
{
    double d = atof(strText);
    if (pUnit)
        d = pUnit->dConvert(nUnitKind, d, false);
    return d;
}

// Returns FALSE for an empty field and leaves dValue alone; dGetValue reads the same field as 0
// before conversion.
BOOL CParsedEdit::bGetValue(double& dValue)
{
    const CString s = strGetText();
    if (s.IsEmpty())
        return FALSE;
    dValue = dValueOf(s);
    return TRUE;
}

double CParsedEdit::dGetValue() { return dValueOf(strGetText()); }

double CParsedEdit::dParseText() { return dValueOf(strGetText()); }

// The array is cleared first, so a field that takes no lists yields an empty one. Blank pieces are
// skipped: "10, ,20" gives 10 and 20.
BOOL CParsedEdit::bGetValues(CArray<double, double>& adValues)
{
    adValues.RemoveAll();
    if (!(nAllow & ALLOW_LIST))
        return FALSE;
    const CString strAll = strWindowText();
    int nStart = 0;
    while (nStart <= strAll.GetLength()) {
        int nEnd = strAll.Find(',', nStart);
        if (nEnd < 0)
            nEnd = strAll.GetLength();
        CString strPiece = strAll.Mid(nStart, nEnd - nStart);
        strPiece.Trim();
        if (!strPiece.IsEmpty())
            adValues.Add(dValueOf(strPiece));
        nStart = nEnd + 1;
    }
    return TRUE;
}

// Reads the digits on show, not csFull, and converts no unit; atoi stops at a decimal point.
int CParsedEdit::nGetInt() { return atoi(strWindowText()); }

// 40000 gives 0 and sets bOverflow. The flag is not reset here, so one flag can gather the result
// of several fields, but the caller must start it at false.
short CParsedEdit::nGetShort(bool& bOverflow)
{
    const int n = atoi(strWindowText());
    if (n < -32768 || n > 32767) {
        bOverflow = true;
        return 0;
    }
    return short(n);
}

void CParsedEdit::vFormat(int nMode, int nDecimal)
{
    if (nMode == 1)
        return;
    // Stored before the early returns, because vConvertSlope formats its result with it later.
    nDecimals = short(nDecimal);
    if (!bIsNumeric())
        return;
    csFull = strWindowText();
    // A list of numbers is never rounded into its first number.
    if (csFull.IsEmpty() || (nAllow & ALLOW_LIST))
        return;
    // The full text behind the display is read as it is, so a decimal
    // comma becomes a point here.
    const int nComma = csFull.Find(',');
    if (nComma >= 0)
        csFull.SetAt(nComma, '.');
    vRoundNumberString(csFull, csShown, nDecimal, 0);
    // The window must receive exactly csShown, since bShowsRounded recognises the rounded display
    // by that equality.
    vWriteText(csShown);
}

// The counterpart of vFormat: in mode 1 the full text replaces the rounded one. The value read
// stays the same, because the window now holds csFull itself.
void CParsedEdit::vNormalize(int nMode)
{
    if (nMode != 1 || !bIsNumeric())
        return;
    if (bShowsRounded()) {
        vWriteText(csFull);
        return;
    }
    CString s = strWindowText();
    const int nComma = s.Find(',');
    // In a list the comma parts the numbers: turned into a point it would
    // join the first two into one.
    if (nComma >= 0 && !(nAllow & ALLOW_LIST)) {
        s.SetAt(nComma, '.');
        vWriteText(s);
    }
}

// Compares in the unit of the limits, as dParseText converts back. An empty field counts as 0, so
// without a unit a minimum of 1 fills it with 1. vSetValue does not check the range itself, so the
// correction cannot call back in here.
void CParsedEdit::vCheckRange(BOOL bShowMessage)
{
    if (!m_hWnd || !(nAllow & ALLOW_DIGITS) || !(bHasMin || bHasMax))
        return;
    const double d = dParseText();
    bool bCorrected = false;
    if (bHasMin && d < dMin) {
        vSetValue(dMin, 1);
        bCorrected = true;
    } else if (bHasMax && d > dMax) {
        vSetValue(dMax, 1);
        bCorrected = true;
    }
    if (!bCorrected || !bShowMessage)
        return;
    CString strLines;
    strLines.LoadString(kvparsededit::kRangeMessages);
    // Chosen by which limits exist, not by which one was broken. With both set the loop drops two
    // lines from the front; a resource with too few lines leaves an empty text.
    const int nLine = bHasMin && bHasMax ? 2 : bHasMin ? 0 : 1;
    CString strLine = strLines;
    for (int i = 0; i < nLine; ++i) {
        const int nBreak = strLine.Find('\n');
        strLine = nBreak < 0 ? CString() : strLine.Mid(nBreak + 1);
    }
    if (strLine.Find('\n') >= 0)
        strLine = strLine.Left(strLine.Find('\n'));
    CString strMessage;
    // The resource line is the format string, so the third line must take two floating-point
    // numbers and the others one.
    if (nLine == 2)
        strMessage.Format(strLine, dMin, dMax);
    else
        strMessage.Format(strLine, nLine == 0 ? dMin : dMax);
    AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
}

// The parent is asked first and can answer -1 to keep the field silent; without a parent there is
// just the beep.
void CParsedEdit::vOnInvalidChar()
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (pParent) {
        const LRESULT lAnswer =
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_INVALIDCHAR), LPARAM(m_hWnd));
        if (lAnswer == -1)
            return;
    }
    MessageBeep(MB_OK);
}

WORD CParsedEdit::nClassOf(BYTE ch) const
{
    WORD nClass = ALLOW_OTHER;
    if (ch >= '0' && ch <= '9')
        nClass = ALLOW_DIGITS;
    else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
        nClass = ALLOW_LETTERS;
    else if (ch == 196 || ch == 197 || ch == 214 || ch == 228 || ch == 229 || ch == 246)
        nClass = ALLOW_NORDIC;
    else if (ch == '#' || ch == '$' || ch == '_')
        nClass = ALLOW_FILENAME;
    else if (ch == '.')
        nClass = ALLOW_POINT;
    else if (ch == '+')
        nClass = ALLOW_PLUS;
    else if (ch == '-')
        nClass = ALLOW_MINUS;
    else if (ch == '%' || ch == '/')
        nClass = ALLOW_SLOPE;
    else if (ch == ',')
        nClass = ALLOW_LIST;
    // The name rules override the character's own class: under ALLOW_PATH a digit passes even if
    // ALLOW_DIGITS is not set. The path rule is tried first because it also lets the backslash
    // through.
    if ((nAllow & ALLOW_PATH) && !kvparsededit::bForbiddenInName(ch, true))
        return ALLOW_PATH;
    if ((nAllow & ALLOW_FILENAME) && !kvparsededit::bForbiddenInName(ch, false))
        return ALLOW_FILENAME;
    return nClass;
}

void CParsedEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    const BYTE ch = BYTE(nChar);
    // Control characters such as Backspace skip the class test, or the field could not be edited.
    bool bPass = ch < 32;
    if (!bPass) {
        const WORD nClass = nClassOf(ch);
        bPass = (nAllow & nClass) != 0;
        if (bPass && nClass == ALLOW_SLOPE) {
            const CString s = strWindowText();
            // A slope takes one sign, so after "5%" a further % or / is refused.
            bPass = s.Find('%') < 0 && s.Find('/') < 0;
        }
    }
    if (!bPass) {
        vOnInvalidChar();
        return;
    }
    // From here on the typed text is the value, so the link to csFull is cut before the edit
    // control changes the text.
    csShown.Empty();
    Default();
}

void CParsedEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    vCheckRange(TRUE);
    if (nAllow & ALLOW_SLOPE)
        vConvertSlope();
}

// Replaces a slope by its angle in degrees: "5%" and "1/20" both give 0.05 and so 2.862405. Text
// without either sign is left as it is.
void CParsedEdit::vConvertSlope()
{
    const CString strText = strWindowText();
    const int nPercent = strText.Find('%');
    const int nSlash = strText.Find('/');
    if (nPercent < 0 && nSlash < 0)
        return;
    double dSlope = 0;
    bool bRead = false;
    if (nPercent >= 0) {
        double dPercent = 0;
        bRead = kvparsededit::bReadNumber(strText.Left(nPercent), dPercent);
        dSlope = dPercent / 100.0;
    } else {
        // A missing rise counts as 1, so "/20" means the same as "1/20". A run of 0 is refused
        // before the division.
        double dRise = 1, dRun = 0;
        CString strRise = strText.Left(nSlash);
        strRise.Trim();
        bRead = (strRise.IsEmpty() || kvparsededit::bReadNumber(strRise, dRise)) &&
                kvparsededit::bReadNumber(strText.Mid(nSlash + 1), dRun) && dRun != 0;
        if (bRead)
            dSlope = dRise / dRun;
    }
    // An entry that cannot be read stays in the field for correction.
    if (!bRead) {
        vOnInvalidChar();
        return;
    }
    CString s;
    s.Format("%f", std::atan(dSlope) * 180.0 / 3.141592653589793);
    vWriteText(s);
    vFormat(0, nDecimals);
}

// Steps the field by one for up and down arrows, within 0 to 32767. At 0 a step down is refused
// and reported like a wrong character, as is text GetDlgItemInt cannot read as an integer.
void CParsedEdit::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)nPos;
    (void)pScrollBar;
    if (nSBCode != SB_LINEUP && nSBCode != SB_LINEDOWN)
        return;
    SetFocus();
    CWnd* pParent = GetParent();
    BOOL bInteger = FALSE;
    const int nValue = pParent ? int(pParent->GetDlgItemInt(GetDlgCtrlID(), &bInteger, TRUE)) : 0;
    const int nNew = nSBCode == SB_LINEUP ? nValue + 1 : nValue - 1;
    if (!bInteger || nNew < 0 || nNew > 32767) {
        vOnInvalidChar();
    } else {
        csShown.Empty();
        CString s;
        s.Format("%i", nNew);
        vWriteText(s);
    }
    // The whole text is selected, so the next typed digit replaces it.
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
}
