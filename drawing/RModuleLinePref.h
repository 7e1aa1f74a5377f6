// The module-line page of the drawing preferences: the project's labelling
// rules and the style of new module lines.
#pragma once

#include "dialogs/FontComboBox.h"
#include "dialogs/LineTypeCombo.h"
#include "dialogs/RPropPage.h"
#include "dialogs/SXButton.h"
#include "platform/afx/AfxString.h"
#include "views/ParsedEdit.h"

class CKapDoc;
class CRModuleLineSettings;

class CRModuleLinePref : public CRPropPage
{
public:
    explicit CRModuleLinePref(CRModuleLineSettings* pSettings);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Mark sides and the two boxes of a group: 1 the first box only, 2 the
    // second only, 3 both, 0 none.
    static void vSplitSides(int nSides, BOOL& bFirst, BOOL& bSecond);
    static int nJoinSides(BOOL bFirst, BOOL bSecond);

    CRModuleLineSettings* m_pSettings;
    BOOL m_bAutomatic;
    BOOL m_bLettersHorizontal;
    CString m_strStartLetters;
    CString m_strStartNumber;
    int m_nHorzSides;
    BOOL m_bHorzUpwards;
    double m_dHorzAngle;
    int m_nVertSides;
    BOOL m_bVertLeftToRight;
    double m_dTextHeight;
    CString m_strFont;
    int m_nLineType;
    int m_nThickness;

    CFontComboBox m_cbFont;
    CRLineType m_cbLineType;
    CRLineThick m_cbThickness;
    CSXButton m_btnEditLineTypes;
    CParsedEdit m_editAngle;
    CParsedEdit m_editHeight;

protected:
    afx_msg void OnEditLineTypes();
    DECLARE_MESSAGE_MAP()
};

// Runs the line-style editor of the document; after OK the box lists the
// project's styles again on the place it had. True after OK.
bool bEditLineTypesKeepingPlace(CWnd* pParent, CKapDoc* pDoc, CRLineType& box);
