/*
 * Fills a combo box with direction names from the string table and exchanges the chosen entry with
 * the caller as its position in the list, which is also the direction code.
 */
#include "drawing/RGroupmarkDlg.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"

#include <cstdlib>

#define IDD_GROUPMARK 420
#define IDC_GROUPMARK_DIRECTION 1356
// The count of directions, then one text per direction code.
#define IDS_GROUPMARK_DIRECTION_COUNT 64354

CRGroupmarkDlg::CRGroupmarkDlg(CWnd* pParent) : CRDialog(IDD_GROUPMARK, pParent) {}

BOOL CRGroupmarkDlg::OnInitDialog()
{
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_GROUPMARK_DIRECTION)))
    {
        CString strCount;
        strCount.LoadString(IDS_GROUPMARK_DIRECTION_COUNT);
        // A missing or non-numeric count text gives 0 and leaves the list empty; a count of 4
        // loads the four ids after it.
        const int nCount = atoi(strCount);
        for (int i = 0; i < nCount; ++i)
        {
            CString strItem;
            strItem.LoadString(IDS_GROUPMARK_DIRECTION_COUNT + 1 + i);
            pCombo->AddString(strItem);
        }
    }
    return CRDialog::OnInitDialog();
}

void CRGroupmarkDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_GROUPMARK_DIRECTION, m_nDirection);
}
