// The texture page of the drawing options in 3D mode: the pictures the 3D
// view lays on walls, trusses, bracing, profiles, roof, ceiling and
// decking, the fill colours and transparencies of roof, ceiling and
// decking, and the metal-web picture set. Every change is applied at once;
// Cancel puts back everything the page found.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/IconComboBox.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RuleCtrl.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"

#include <functional>
#include <vector>

class CKapDoc;
class CRCommon;

class CRShowTexture : public CRPropPage
{
public:
    struct CRTextureData
    {
        int nComboId;
        int nCommonText;
    };

    // A colour button that tells the page when it was clicked, after its
    // colour dialog closed.
    class CRFillColorBtn : public CColorBtn
    {
    public:
        BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
        std::function<void()> m_fnChosen;
    };

    enum { nRows = 14 };

    CRShowTexture();

    // "_metalwebtrans_8.png" belongs to the set of "metalwebtrans.png".
    static CString strGetMetalWebBaseName(const CString& strFileName);
    bool bFindMetalWebSet(const CString& strName, CStringArray& arNames) const;
    static void vApplyMetalWebSet(bool bFound, const CStringArray& arNames, CRCommon* pCommon);
    // The folder the pictures come from, ending in "\".
    CString strGetTextureFolder() const;

    BOOL OnInitDialog() override;
    // Everything is applied as it changes.
    void OnOK() override;
    void OnCancel() override;

    std::vector<CRTextureData> m_arRows;
    CRImageCombo m_aCombos[nRows];
    CStringArray m_arOpenedNames;
    // The 3D view reloads its textures after OK when set.
    bool m_bChanged = false;
    CSliderCtrl m_sliderRoof;
    CSliderCtrl m_sliderDecking;
    CRFillColorBtn m_btnRoof;
    CRFillColorBtn m_btnCeiling;
    CRFillColorBtn m_btnDecking;
    CGRuleBtn m_ruleRoof;
    CGRuleBtn m_ruleCeiling;
    CGRuleBtn m_ruleDecking;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnTextureChanged(UINT nID);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnRoofFill();
    afx_msg void OnCeilingFill();
    afx_msg void OnDeckingFill();
    DECLARE_MESSAGE_MAP()

private:
    void vApplyTextures();
    void vApplySliders(CScrollBar* pScrollBar);
    void vApplyFill(int nCommon, const CGRuleBtn& rule, const CColorBtn& btn, COLORREF CKapDoc::*pcrFill);
    void vSelectText(CRImageCombo& combo, const CString& strText, bool bMetalWeb);

    bool m_bOpened = false;
    // Every common text the page may write, as it was at opening: a metal
    // web choice writes more texts than its own row.
    CStringArray m_arOpenedTexts;
    int m_nOpenedRoofTransparency = 0;
    int m_nOpenedDeckingTransparency = 0;
    int m_nOpenedRoofFilled = 0;
    int m_nOpenedCeilingFilled = 0;
    int m_nOpenedDeckingFilled = 0;
    COLORREF m_crOpenedRoof = 0;
    COLORREF m_crOpenedCeiling = 0;
    COLORREF m_crOpenedDecking = 0;
};
