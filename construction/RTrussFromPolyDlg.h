// The settings of a truss region: truss type, spacing, direction, where the
// distribution starts and its offsets, with a live picture of the trusses
// the region would get. Cancel gives the settings back as they were (all
// but the truss type).
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/ParsedEdit.h"
#include "views/RViewTransform.h"

class CGPointArray;

// The region and its trusses drawn into the button, fitted to it.
class CRFillerResultButton : public CButton
{
public:
    void vSetRegion(const CGPointArray* pRegion) { m_pRegion = pRegion; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Fits the transform to the region's box, grown by a fifth of its size
    // on every side, in the client rectangle.
    void vFitView(const RECT& rcClient);
    // World point to client point, the client's y running downwards.
    POINT ptToClient(const CGPoint& p) const;

    const CGPointArray* m_pRegion = nullptr;
    CRViewTransform m_transform;
    CRect m_rcClient;
};

class CRTrussFromPolyDlg : public CRDialog
{
public:
    enum {
        IDD = 3093,
        IDC_TRUSS_TYPE = 1111,
        IDC_SPACING = 1000,
        IDC_DIRECTION = 1090,
        IDC_METHOD = 2086,
        IDC_OFFSET_LEFT = 1003,
        IDC_AT_LEFT = 1036,
        IDC_OFFSET_RIGHT = 1321,
        IDC_AT_RIGHT = 1039,
        IDC_OFFSET_CENTRE = 1002,
        IDC_PREVIEW = 1047,
    };

    CRTrussFromPolyDlg(const CString& strCaption, const CGPointArray& aRegion, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // Redraws the whole dialog with its preview; tests watch it.
    virtual void vRepaint();

    afx_msg void OnMethodChanged();
    afx_msg void OnLayoutChanged();
    afx_msg void OnEditChanged(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void vSettingsToControls();
    void vControlsToSettings();
    // "Offset centre" only for the centre method; the preview follows.
    void vApplyMethodRule();

    CString m_strCaption;
    const CGPointArray& m_aRegion;
    CParsedEdit m_editSpacing;
    CParsedEdit m_editOffsetLeft;
    CParsedEdit m_editOffsetRight;
    CParsedEdit m_editOffsetCentre;
    CRFillerResultButton m_preview;
    // The settings as the dialog found them, by their address.
    CMap<int*, int*, int, int> m_mapChoices;
    CMap<int*, int*, int, int> m_mapFlags;
    CMap<double*, double*, double, double> m_mapValues;
    bool m_bInitialised = false;
};
