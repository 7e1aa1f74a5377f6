// The edit control behind almost every number, name and list field of the
// program's dialogs: it filters what may be typed by character class,
// shows numbers rounded while keeping their full precision behind the
// display, converts between the units shown and the stored ones, keeps a
// value inside its limits, turns a typed slope into an angle, reads lists
// of numbers and steps an integer with a spin button.
#pragma once

#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxCtrl.h"

class CRUnit;

class CParsedEdit : public CEdit
{
public:
    // Character classes of nAllow.
    enum : WORD {
        ALLOW_DIGITS = 1,
        ALLOW_LETTERS = 2,
        ALLOW_OTHER = 4,
        ALLOW_NORDIC = 8,       // Ä Å Ö ä å ö
        ALLOW_FILENAME = 16,    // # $ _, and everything a file name may hold
        ALLOW_POINT = 32,
        ALLOW_PLUS = 64,
        ALLOW_MINUS = 128,
        ALLOW_PATH = 256,       // as a file name, backslash included
        ALLOW_SLOPE = 512,      // one "%" or "/", turned into an angle on leaving
        ALLOW_LIST = 1024,      // "," between numbers
    };
    // The command notification a refused character sends to the parent; a
    // parent answering -1 keeps the beep quiet.
    static constexpr WORD EN_INVALIDCHAR = 0x8000;

    CParsedEdit();
    ~CParsedEdit() override;

    // False when the parent has no such item.
    BOOL bSubclassEdit(UINT nID, CWnd* pParent, WORD nAllowed);
    void vSetUnit(CRUnit* pUnitRecord, int nKind);
    void vSetMin(double dValue, BOOL bShowMessage);
    void vSetMax(double dValue, BOOL bShowMessage);

    // Values in stored units, shown in the display unit with at most
    // nDecimal decimals.
    void vSetValue(double dValue, int nDecimal);
    void vUpdateValue(double dValue, int nDecimal);
    void vSetText(LPCTSTR lpszText, int nDecimal);
    void vSetInt(int nValue);
    void vUpdateInt(int nValue);
    void vSetValues(const CArray<double, double>& adValues);

    BOOL bGetValue(double& dValue);
    double dGetValue();
    double dParseText();
    // The text a numeric field means: its full precision while the rounded
    // display is untouched, a decimal comma read as a point.
    CString strGetText();
    BOOL bGetValues(CArray<double, double>& adValues);
    int nGetInt();
    // bOverflow is set (never cleared) when the number does not fit 16 bits.
    short nGetShort(bool& bOverflow);

    // Mode 1 leaves the field alone.
    void vFormat(int nMode, int nDecimal);
    void vNormalize(int nMode);
    void vCheckRange(BOOL bShowMessage);

    virtual void vOnInvalidChar();

    WORD nAllow = 0;
    short nDecimals = 0;
    CString csFull;
    CString csShown;
    CRUnit* pUnit = nullptr;
    int nUnitKind = 0;
    BYTE bHasMin = 0;
    BYTE bHasMax = 0;
    double dMin = 0;
    double dMax = 0;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    bool bIsNumeric() const { return (nAllow & (ALLOW_DIGITS | ALLOW_POINT)) != 0; }
    bool bShowsRounded();
    CString strWindowText() const;
    void vWriteText(const CString& strText);
    double dValueOf(const CString& strText);
    WORD nClassOf(BYTE ch) const;
    void vConvertSlope();
};
