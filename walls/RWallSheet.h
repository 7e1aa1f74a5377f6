// The wall property sheet: one wall or many at once. A field shows a value
// only when every edited wall shares it; a field left empty, a box left
// undetermined or a list without selection leaves the walls as they are.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "views/ParsedEdit.h"
#include "walls/RWallAr.h"

#include <memory>

class CBitmap;
class CKapDoc;
class CRPrefWallTypeAr;
class CRWall;
class CRWallType;
class CRWallSheet;

// "Wall type": type, heights, reference side and offset of whole wall runs.
class CRWallProp1 : public CRPropPage
{
public:
    enum { IDD = 238 };
    CRWallProp1();
    ~CRWallProp1() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    void vCollectWalls();
    void vApply();
    void vFillTypeList(int nSelect);
    void vRefreshTypeList();
    // A choice from "Member": shown only when the other walls of the runs
    // already have that type, so the run-wide page changes nothing by accident.
    void vSelectType(int nIndex);
    void vEnableZDiff();
    // The section picture of the chosen type and the direction picture, both
    // as the direction radios show it.
    void vUpdatePicture();
    // 553 for no type or one layer, 555 for two layers, 557 with support;
    // one more for direction 2. The direction picture: 548 or 549.
    static UINT nSectionPicture(const CRWallType* pType, bool bDirection2);
    static UINT nDirectionPicture(bool bDirection2) { return bDirection2 ? 549 : 548; }
    UINT m_nSectionPicture = 0, m_nDirectionPicture = 0;
    CRWallType* pChosenType() const;
    // The sheet's document; in preference mode, hosted by another sheet,
    // the active one.
    CKapDoc* pDoc() const;

    CRWallSheet* m_pSheet = nullptr;
    CRWallAr m_aWalls;
    bool m_bClosedChain = false;
    bool m_bIntersect = false;
    bool m_bPrefMode = false;
    // In preference mode inside a sheet that edits the project's wall types:
    // its working list, so that a type defined there can be chosen here.
    const CRPrefWallTypeAr* m_pPrefTypes = nullptr;
    bool m_bCreated = false;
    int m_nPendingType = -1;

protected:
    afx_msg void vOnTypeChange();
    afx_msg void vOnDirChange();
    afx_msg void vOnAutoDimensions();
    afx_msg void vOnPreferences();
    DECLARE_MESSAGE_MAP()

private:
    int nCheckedDir() const;
    int nCheckedRef() const;
    void vShowPreferences();
    void vApplyPreferences();
    // Entry i of the list shown; the project's type it stands for; the entry
    // of a project's type.
    CRWallType* pListedType(int nIndex) const;
    CRWallType* pProjectTypeAt(int nIndex) const;
    int nListedIndex(const CRWallType* pProjectType) const;
    int m_nShownDir = 0;
    std::unique_ptr<CBitmap> m_pSectionBitmap, m_pDirectionBitmap;
    CParsedEdit m_aLengths[4];
};

// "Member": the member properties and end points of the selected walls.
class CRWallProp2 : public CRPropPage
{
public:
    enum { IDD = 239 };
    CRWallProp2();

    BOOL OnInitDialog() override;
    void vApply();
    void vShowType(int nIndex);
    void vApplyFirewallRule();

    CColorBtn m_btnColour;
    CRWallSheet* m_pSheet = nullptr;
    bool m_bCreated = false;
    int m_nPendingType = -1;
    bool m_bSplitNewlySet = false;
    CParsedEdit m_aLengths[9];

protected:
    afx_msg void vOnHorizontal();
    afx_msg void vOnHeightKillFocus();
    afx_msg void vOnRoofHeight();
    afx_msg void vOnTypeChange();
    afx_msg void vEnableColour();
    DECLARE_MESSAGE_MAP()
};

// "End condition": links, closed ends, end angles and plate extensions.
class CRWallProp3 : public CRPropPage
{
public:
    enum { IDD = 240 };
    CRWallProp3();

    BOOL OnInitDialog() override;
    void vApply();
    void vEnableEnds();

    CRWallSheet* m_pSheet = nullptr;
    bool m_bCreated = false;
    CParsedEdit m_aLengths[4];

protected:
    afx_msg void vOnLinked();
    DECLARE_MESSAGE_MAP()
};

// "Straps": gable and wall plate strap counts set by hand.
class CRWallProp4 : public CRPropPage
{
public:
    enum { IDD = 958 };
    CRWallProp4();

    BOOL OnInitDialog() override;
    void vApply();
    void vEnableCounts();

    CRWallSheet* m_pSheet = nullptr;
    bool m_bCreated = false;
    CParsedEdit m_aCounts[3];

protected:
    afx_msg void vOnCheck();
    DECLARE_MESSAGE_MAP()
};

class CRWallSheet : public CRPropertySheet
{
public:
    explicit CRWallSheet(CWnd* pParent = nullptr);

    INT_PTR DoModal() override;
    void vOnSheetOK() override;

    static int nCountFirewalls(CKapDoc* pDoc);

    CRWallProp1 m_page1;
    CRWallProp2 m_page2;
    CRWallProp3 m_page3;
    CRWallProp4 m_page4;
    CRWallAr m_aWalls;
    CKapDoc* m_pDoc = nullptr;
    bool m_bUpdateModel = false;
    bool m_bStraps = false;
};
