// "Dimension line": the type, direction, sizes, scale and label of one
// dimension line or of a whole selection of them. A value is shown only
// when all lines share it, and only what the user set is written back.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "drawing/RMLine.h"
#include "platform/afx/AfxColl.h"
#include "views/ParsedEdit.h"

// A short list of texts kept in the application INI file: the count under
// the prefix and "_No", the entries under the prefix and "_1" onwards.
class CRIniList : public CStringArray
{
public:
    CRIniList(const CString& strSection, const CString& strPrefix);

    void vRead();
    void vWrite() const;
    // The text goes to the front; an equal entry leaves its old place and
    // the list keeps at most 20 entries.
    void vAddEntry(const CString& strText);

    CString m_strSection;
    CString m_strPrefix;
    CString m_strIniPath;
};

class CRMLineDlg : public CRDialog
{
public:
    enum
    {
        IDD = 249,
        IDC_CHAIN = 1083,
        IDC_PROGRESSIVE = 1085,
        IDC_CHAIN_PROGRESSIVE = 2151,
        IDC_ANGULAR = 1226,
        IDC_ZLEVEL = 1266,
        IDC_PARALLEL = 1079,
        IDC_SPECIFY_ANGLE = 1701,
        IDC_VERTICAL = 1080,
        IDC_HORIZONTAL = 1081,
        IDC_GROUP_SIMILAR = 1089,
        IDC_ASCENDING = 1087,
        IDC_DESCENDING = 1088,
        IDC_TEXT_HEIGHT = 1091,
        IDC_STRUT_LENGTH = 1143,
        IDC_SCALE = 1145,
        IDC_LABEL = 1180,
        IDC_POSITION = 1095,
    };

    CRMLineDlg(CWnd* pParentWnd, bool bAllowSpecifyAngle);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The lines to edit; the document owns them.
    CObArray m_aLines;
    CRIniList m_labelHistory;
    CString m_strCommonLabel;
    CParsedEdit m_editTextHeight;
    CParsedEdit m_editStrutLength;
    bool m_bAllowSpecifyAngle;

protected:
    afx_msg void OnChain();
    afx_msg void OnProgressive();
    afx_msg void OnChainProgressive();
    afx_msg void OnAngular();
    DECLARE_MESSAGE_MAP()

private:
    void vEnable(int nID, bool bEnable);
    void vCheck(int nID) { CheckDlgButton(nID, BST_CHECKED); }
    bool bChecked(int nID) const { return IsDlgButtonChecked(nID) == BST_CHECKED; }
    bool bOn(int nID) const;
    CRMLine* pLine(INT_PTR i) const;
    void vFillLabels();
};

// Every non-null element gives the same text, or integer, through the
// getter; true for an empty array.
bool bAllSameText(CString (*pfnGet)(const CObject*), const CObArray& a);
bool bAllSameInt(int (*pfnGet)(const CObject*), const CObArray& a);

// The dialog for a line being made, angular type offered; on OK a parallel
// line that is not angular loses its alignment points, which the next
// steps give it again, and is recomputed. True on OK.
bool bEditMLineProperties(CRMLine* pLine);
