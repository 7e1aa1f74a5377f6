// The "Rim joist" page: depth and vertical-web spacing of rim joists and,
// for the chosen rim joists, the link type at each end.
#pragma once

#include "dialogs/RPropPage.h"
#include "dialogs/Separator.h"
#include "platform/afx/AfxTempl.h"
#include "views/ParsedEdit.h"

class CKapDoc;
class CObArray;
struct CRRimJoistData;

class CRRimJoistProp : public CRPropPage
{
public:
    enum { IDD = 3116, IDC_DEPTH = 1091, IDC_SPACING = 1465, IDC_LEFT = 1945, IDC_RIGHT = 1946,
           IDC_WEBS_SEPARATOR = 1256, IDC_LINK_SEPARATOR = 1279, IDC_LEFT_LABEL = 1280, IDC_RIGHT_LABEL = 1281 };
    // Settings mode: the project's defaults.
    explicit CRRimJoistProp(CKapDoc* pDoc);
    // Truss mode: the records of the trusses.
    explicit CRRimJoistProp(const CObArray& aTrusses);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void vCollectRecords(const CObArray& aTrusses);

    CArray<CRRimJoistData*, CRRimJoistData*> m_aRecords;
    BYTE m_bSettingsMode = 0;

private:
    CParsedEdit m_editDepth;
    CParsedEdit m_editSpacing;
    CSeparator m_sepWebs;
    CSeparator m_sepLink;
};
