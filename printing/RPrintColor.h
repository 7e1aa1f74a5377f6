// An object's own output colour: when its switch is on, the object draws in
// this colour instead of its display colour. Property dialogs show and edit
// the colours of a whole selection at once through the functions below.
#pragma once

#include "platform/win32/WinTypes.h"

class CArchive;
class CRFieldRecord;
class CButton;
class CColorBtn;
template <class T, class A> class CArray;

class CRPrintColor
{
public:
    CRPrintColor() = default;

    void vClear() { crColor = 0; bUse = false; }
    COLORREF crGet() const { return crColor; }
    void vSet(COLORREF cr) { crColor = cr; }
    void vSetUse(bool b) { bUse = b; }
    bool bEquals(const CRPrintColor& other) const { return bUse == other.bUse && crColor == other.crColor; }
    // The own colour when the switch is on, else the display colour of the
    // given index (black for an index below 1).
    COLORREF crGetEffective(int nDefaultIndex) const;
    void Serialize(CArchive& ar);
    // The stored form inside a record of several fields: the switch as four
    // bytes, then red, green and blue.
    enum { STORED_BYTES = 7 };
    void vPut(CRFieldRecord& record) const;
    void vTake(CRFieldRecord& record);

    COLORREF crColor = 0;
    bool bUse = false;
};

// The display colour table answers the default colours; the colour
// subsystem registers it at start-up.
using PFN_DISPLAY_COLOR = COLORREF (*)(int nIndex);
void vSetDisplayColorHook(PFN_DISPLAY_COLOR pfn);

using CRPrintColorPtrAr = CArray<CRPrintColor*, CRPrintColor*>;

// Mode 1: every switch agrees; mode 0: every colour agrees. True when empty.
bool bPrintColorsAgree(int nMode, const CRPrintColorPtrAr& aColors);
void vInitPrintColorControls(CButton* pCheck, CColorBtn* pColorBtn, const CRPrintColorPtrAr& aColors);
// An indeterminate check state (2) leaves the switches; a colour button
// without a colour leaves the colours.
int nApplyPrintColorControls(int nCheck, const CColorBtn* pColorBtn, const CRPrintColorPtrAr& aColors);
