// Owner-drawn pickers keep their item heights right when their window moves
// to a monitor with another DPI.
#include "dialogs/LineTypeCombo.h"

#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinCtrl.h"

BEGIN_MESSAGE_MAP(CROwnerDrawnComboBox, CComboBox)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CROwnerDrawnComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    vFitToDpi();
}

void CROwnerDrawnComboBox::OnSize(UINT nType, int cx, int cy)
{
    CComboBox::OnSize(nType, cx, cy);
    vFitToDpi();
}

void CROwnerDrawnComboBox::vFitToDpi()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const UINT nNewDpi = BrelUtils::GetDPI(GetSafeHwnd());
    if (nNewDpi == nDpi)
        return;
    const double dFactor = double(nNewDpi) / double(nDpi != 0 ? nDpi : 96);
    nDpi = nNewDpi;
    // Both heights are read before either is set: the field and the items
    // may share one height.
    const int nFieldHeight = int(GetItemHeight(-1) * dFactor);
    const int nItemHeight = int(GetItemHeight(0) * dFactor);
    SetItemHeight(-1, (UINT)nFieldHeight);
    SetItemHeight(0, (UINT)nItemHeight);
    // The drop-down list of this platform sizes itself from the item
    // heights, so neither kind of combo needs its window resized for it.
    if ((GetStyle() & CBS_OWNERDRAWVARIABLE) != 0)
        for (int i = 1; i < GetCount(); ++i)
            SetItemHeight(i, (UINT)nItemHeight);
}
