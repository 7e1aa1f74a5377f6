// The "Floor truss" page: depth, web layout and bay lengths of floor
// trusses, with a picture of the layout the values give. In the truss
// settings it edits the project's defaults, in the truss sheet the chosen
// floor trusses.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/AfxTempl.h"
#include "views/ParsedEdit.h"

class CKapDoc;
class CObArray;
struct CRFloorTrussData;

class CRFloorTrussProp : public CRPropPage
{
public:
    enum { IDD = 3001, IDC_DEPTH = 1091, IDC_MIN_VERTICALS = 1962, IDC_MAX_BAY = 1960, IDC_FIXED_BAY = 1961,
           IDC_ZLEVEL = 1819, IDC_ZLEVEL_LABEL = 1273, IDC_MAX = 1026, IDC_FIXED = 1027, IDC_RIGHT_TO_LEFT = 1124,
           IDC_INSIDE_VERTICAL = 1568, IDC_LAYOUT_PICTURE = 1205, IDC_SUPPORT_PICTURE = 1206 };
    // Settings mode: the project's defaults.
    explicit CRFloorTrussProp(CKapDoc* pDoc);
    // Truss mode: the records of the trusses.
    explicit CRFloorTrussProp(const CObArray& aTrusses);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void vCollectRecords(const CObArray& aTrusses);
    // The layout picture for the bay-length choice, the direction and
    // whether the heights leave room for verticals.
    void vUpdatePicture();
    void vOnBayLengthType();
    void vOnInsideVertical();

    CArray<CRFloorTrussData*, CRFloorTrussData*> m_aRecords;
    BYTE m_bSettingsMode = 0;

protected:
    afx_msg void OnMaxBay();
    afx_msg void OnFixedBay();
    afx_msg void OnLayoutChange();
    afx_msg void OnInsideVertical();
    DECLARE_MESSAGE_MAP()

private:
    CParsedEdit m_aEdits[5];
    CGPicture m_pictureLayout;
    CGPicture m_pictureSupport;
};
