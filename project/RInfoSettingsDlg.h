// "Settings object information": which items the information about the
// object under the cursor holds, ticked per kind of object in a tree, and
// how large the information is shown.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/SuperGridCtrl.h"

#include "platform/afx/ui/AfxDCImage.h"

class CRInfoSettings;

class CRInfoSettingsTree : public CSuperGridCtrl
{
public:
    // A row's tag: the kind in its high byte, the item in its low byte.
    static int nTagOf(int nKind, int nItem) { return (nKind << 8) | nItem; }

    CItemInfo* pCopyItemInfo(CItemInfo* pInfo) override;
    int nGetItemImage(CTreeItem* pItem) override;
    int nOnCellClick(UINT nFlags, CPoint point, LVHITTESTINFO* pHit) override;

    void vBuild(const CRInfoSettings& settings);
    // Every item row's tick into its show flag.
    void vRead(CRInfoSettings& settings) const;
    CTreeItem* pFindRow(int nKind, int nItem);

    CImageList imageList;

private:
    CTreeItem* pAddRow(CTreeItem* pParent, UINT nText, int nKind, int nItem, bool bShow);
};

class CRInfoSettingsDlg : public CRDialog
{
public:
    enum { IDD = 515, IDC_TREE = 4097, IDC_SIZE = 1513 };

    CRInfoSettingsDlg(CRInfoSettings& settings, int& nInfoSize, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CRInfoSettingsTree m_tree;

private:
    CRInfoSettings& m_settings;
    int& m_nInfoSize;
};
