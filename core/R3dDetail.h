// A 3D detail: a rectangle of a printed page that shows a rendered picture
// of the 3D model, seen from one of the document's bookmarks or from the
// default view. It keeps the sheet detail's rectangle, scale, display flags
// and layers; its "Properties" choose the bookmark.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "views/RDetail.h"

#include <cstdint>

class CR3dDetail : public CRDetail
{
    DECLARE_SERIAL(CR3dDetail)
public:
    enum { nContextPopup = 2, IDS_DEFAULT_VIEW = 64292, COMMON_SHOW_IN_PREVIEW = 183 };

    CR3dDetail();
    CR3dDetail(const RECT& rcPage, const CGRect& rcWorld, const CRShowMode* pShowMode, const CRLayers* pLayers);
    ~CR3dDetail() override;

    void Serialize(CArchive& ar) override;
    void vDraw(CDC* pDC, CPrintInfo* pInfo, CRDrawContext* pCallerContext) override;
    // Chooses the bookmark; a valid one brings its display flags and layers.
    bool bEditScale(CWnd* pParent) override;
    // The drawing preferences in their 3D form; true when they changed.
    bool bEditProperties() override;
    virtual RECT rcGetSheetRect();

    // Index into the document's bookmarks; -1 for the default view.
    int32_t m_nBookmark = -1;
};

// "3D detail": the bookmark to show, "(default)" first.
class CR3dDetailDlg : public CRDialog
{
public:
    enum { IDD = 567, IDC_BOOKMARK = 1626 };
    explicit CR3dDetailDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int32_t m_nSel = 0;
};
