// The project's drawing defaults: the style new lines, texts, polygons and
// section lines take and the line style of viewport frames, on one sheet
// that is one undo step of the document.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/FontComboBox.h"
#include "dialogs/LineTypeCombo.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "dialogs/RuleCtrl.h"
#include "dialogs/SXButton.h"
#include "views/ParsedEdit.h"

class CRDrawPrefLine : public CRPropPage
{
public:
    CRDrawPrefLine();

    BOOL OnInitDialog() override;
    void OnOK() override;

    CRLineType m_cbLineType;
    CRLineType m_cbViewportType;
    CRLineThick m_cbThickness;
    CRLineThick m_cbViewportThickness;
    CColorBtn m_btnColor;
    CColorBtn m_btnViewportColor;
    CGRuleBtn m_chkColor;
    CGRuleBtn m_chkViewportColor;
    CSXButton m_btnEditLineTypes;

protected:
    afx_msg void OnEditLineTypes();
    DECLARE_MESSAGE_MAP()
};

class CRDrawPrefText : public CRPropPage
{
public:
    CRDrawPrefText();

    BOOL OnInitDialog() override;
    void OnOK() override;

    CParsedEdit m_editHeight;
    CFontComboBox m_cbFont;
};

class CRDrawPref : public CRPropPrefSheet
{
public:
    CRDrawPref(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr);
    ~CRDrawPref() override;

    BOOL OnInitDialog() override;
    // Flags 1 open the roving-load page first, -1 the page used last;
    // 0x8000 keeps the start page whatever the rest says.
    int nDoModalEx(int nFlags);

    CRDrawPrefText m_pageText;
    CRDrawPrefLine m_pageLine;
};
