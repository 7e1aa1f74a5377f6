/*
 * Carries out a drawing pass: it holds the device, the view's transform, display flags, layers and
 * clip rectangle, and hands out the pens, brushes and fonts the pass draws with. Every constructor
 * ends in vInit, which selects a first brush and pen, and vReleaseGdi puts the former ones back
 * before the owned objects are deleted. Pens and brushes passed in are copied by description into
 * maps the context owns, and selections that reach the device are mostly also recorded with the
 * view for replay. Fonts and text sizes are cached, so that repeated marks need not go to the
 * device again. The highlight and fill switches live in the view and outlast the context.
 */
#include "views/RDrawContext.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "dialogs/WorldToPixels.h"
#include "drawing/RShowMode.h"
#include "runtime/DrawHelpers.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/AppFlags.h"
#include "project/RLayers.h"
#include "mainframe/MainFrame.h"
#include "core/GPointArray.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RBBDC.h"
#include "views/RDC.h"
#include "views/RViewTransform.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace kvdrawcontext
{
constexpr int nShowAllLayersFlag = 26;
constexpr int nSnapOnlyFlag = 54;
constexpr int nPrinterColourFlag = 3;
// In logical units, added on each side: a clip box from 0 to 800 across becomes -20 to 820.
constexpr int nClipMargin = 20;

// Without a main frame of the expected class the layout counts as up to date, so fills keep their
// own colours there.
bool bLayoutAutoUpdate()
{
    auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    return pFrame == nullptr || pFrame->m_bLayoutAutoUpdate != 0;
}

// The view and its 2D cache are tested first, so abCacheDirty is read only for a view that caches.
bool bMainCacheDirty(const CKapView* pView)
{
    return pView != nullptr && pView->bCache2D && pView->abCacheDirty[pView->nCurCache] != 0;
}
} // namespace kvdrawcontext

// Text sizes that hold for one text key of a device context; another font or mapping that changes
// the key gets a table of its own.
struct CRDrawContext::STextMeasures
{
    TextMeasureKey key;
    // Looked up by the text's letters as they lie: every mark asks.
    struct SHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view str) const { return std::hash<std::string_view>()(str); }
    };
    // The strings are copies, because the views used for looking up end with the caller's text.
    std::unordered_map<std::string, CSize, SHash, std::equal_to<>> sizes;
};

// A ring of the last few font descriptions worked out, so that asking again with equal values
// skips vDescribeDrawFontByIndex.
struct CRDrawContext::SDrawFonts
{
    // What a description is made of: the transform's values and the text's,
    // the real ones by their bits.
    struct SKey
    {
        std::array<double, 9> aReals {};
        std::array<long long, 5> aWholes {};
        bool operator==(const SKey& o) const
        {
            // Comparing bits makes 0.0 and -0.0 differ, which costs one more description, while a
            // NaN matches itself and does not fill the ring anew.
            return aWholes == o.aWholes && std::memcmp(aReals.data(), o.aReals.data(), sizeof(aReals)) == 0;
        }
    };
    struct SEntry
    {
        SKey key;
        bool bUsed = false;
        LOGFONT lf {};
        // Made on the first ask for the font itself; one of the pass's kept fonts.
        CFont* pFont = nullptr;
    };
    // The transform goes in by its values and not its address, since it can be changed in place,
    // as vRestoreTransform does. A further input to the description has to be added here too, or
    // old entries would be taken for new ones.
    static SKey keyOf(const CRViewTransform& t, double dWorldHeight, double dTextAngle, int nUnderline,
                      int nWeight, int nFontIndex)
    {
        return SKey {{dWorldHeight, dTextAngle, t.dScaleX, t.dScaleY, t.dFactor, t.ptOrigin.x, t.ptOrigin.y,
                      t.ptOrigin.z, t.dAngle},
                     {t.ptOffset.x, t.ptOffset.y, nUnderline, nWeight, nFontIndex}};
    }
    // A mark asks for its measuring font and its font turned along the truss.
    std::array<SEntry, 4> aEntries;
    size_t nNext = 0;
};

// The flag is read in the initialiser list, before the body clears it; the destructor needs that
// earlier value to put back. The show mode therefore has to outlive this object.
CRDrawSetup::CRDrawSetup(CRShowMode* pMode, CRLayers* pLayerTable, int iLayer)
    : pShowMode(pMode), pLayers(pLayerTable), iCurrentLayer(iLayer),
      nSavedFlag54(pMode != nullptr ? pMode->nGetFlag(kvdrawcontext::nSnapOnlyFlag) : 0)
{
    if (pShowMode != nullptr)
        pShowMode->vSetFlag(kvdrawcontext::nSnapOnlyFlag, 0);
}

CRDrawSetup::~CRDrawSetup()
{
    if (pShowMode != nullptr)
        pShowMode->vSetFlag(kvdrawcontext::nSnapOnlyFlag, (short)nSavedFlag54);
}

// With a setup, its show mode is taken even when it is null; the view's own is used only without a
// setup. m_bRealDC records which device class was made, and rcGetExtent relies on it for its cast.
CRDrawContext::CRDrawContext(CDC* pDC, CKapView* pView, int nOutputKind, bool bBoundingBox, const CRDrawSetup* pSetup)
    : m_pDevice(bBoundingBox ? new CRBBDC(pDC, pView) : new CRDC(pDC)), m_bRealDC(!bBoundingBox), m_pView(pView),
      m_pTransform(pView != nullptr ? pView->pCurTransform : nullptr),
      m_pShowMode(pSetup != nullptr ? pSetup->pShowMode : pView != nullptr ? &pView->showMode : nullptr),
      m_nOutputKind(nOutputKind)
{
    vInit(pSetup);
}

// Draws without a view: nothing is recorded, no layer table is found, so bLayerVisible answers
// true for each layer, and highlight and fill calls return at once.
CRDrawContext::CRDrawContext(CDC* pDC, const CRViewTransform* pTransform, const CRShowMode* pShowMode,
                             int nOutputKind)
    : m_pDevice(new CRDC(pDC)), m_bRealDC(true), m_pView(nullptr), m_pTransform(pTransform),
      m_pShowMode(pShowMode), m_nOutputKind(nOutputKind)
{
    vInit(nullptr);
}

// Takes the device over: the destructor deletes it, so the caller must not. It counts as a real
// device, hence rcGetExtent gives an empty default rectangle here.
CRDrawContext::CRDrawContext(CRDC* pDevice, CKapView* pView, int nOutputKind)
    : m_pDevice(pDevice), m_bRealDC(true), m_pView(pView),
      m_pTransform(pView != nullptr ? pView->pCurTransform : nullptr),
      m_pShowMode(pView != nullptr ? &pView->showMode : nullptr), m_nOutputKind(nOutputKind)
{
    vInit(nullptr);
}

void CRDrawContext::vInit(const CRDrawSetup* pSetup)
{
    if (m_pShowMode != nullptr)
    {
        m_pShowFlags = m_pShowMode->pGetFlags();
        m_nShowFlags = CRShowMode::nFlagCount;
    }
    // A setup's layer table is used even when null, which bLayerVisible reads as no restriction;
    // the document's table does not step in.
    if (pSetup != nullptr)
        m_pLayers = pSetup->pLayers;
    else
    {
        CKapDoc* pDoc = m_pView != nullptr ? m_pView->GetDocument() : nullptr;
        if (pDoc != nullptr)
            m_pLayers = pDoc->pGetLayers();
    }

    // Primitives a little outside the device still reach it, so that wide
    // pens and text boxes at the border are not cut off.
    m_rcClip = CGRect(-1e300, 1e300, 1e300, -1e300);
    CDC* pDC = pGetDC();
    RECT rcBox {};
    // If there is no device context or transform, or the clip box cannot be had, the huge
    // rectangle set above stays and nothing is clipped away.
    if (pDC != nullptr && m_pTransform != nullptr && pDC->GetClipBox(&rcBox) != 0)
    {
        // There and back through device units leaves the box on whole device pixels, yet in the
        // logical units that the margin and rcToWorld work in.
        pDC->LPtoDP(&rcBox);
        pDC->DPtoLP(&rcBox);
        rcBox.left -= kvdrawcontext::nClipMargin;
        rcBox.right += kvdrawcontext::nClipMargin;
        rcBox.top -= kvdrawcontext::nClipMargin;
        rcBox.bottom += kvdrawcontext::nClipMargin;
        m_rcClip = m_pTransform->rcToWorld(rcBox);
        // The transform may turn or mirror the box, so its sides are put in order again.
        m_rcClip.vNormalize();
    }

    // The brush and pen the device had are remembered here for vReleaseGdi, so these selections
    // must come before any other made through the context.
    m_pBrush = pOwnBrush(BS_SOLID, RGB(255, 255, 255), 0);
    m_pOldBrush = pApplyBrush(m_pBrush);
    if (const SOwnPen* pOwn = pOwnPen(PS_SOLID, 1, RGB(0, 0, 0)))
    {
        // Built from the values noted when the pen was made, which spares pApplyPen asking the pen
        // again.
        const LOGPEN lp {pOwn->nStyle, {pOwn->nWidth, 0}, pOwn->cr};
        m_pPen = pOwn->pPen;
        m_pOldPen = pApplyPen(m_pPen, &lp);
    }

    // -1 stands for no single current layer; bLayerVisible then shows each layer that is not a
    // background layer.
    if (bShow(kvdrawcontext::nShowAllLayersFlag))
        m_iCurrentLayer = -1;
    else if (pSetup != nullptr)
        m_iCurrentLayer = pSetup->iCurrentLayer;
    else
    {
        // The layer the user chose for the view's window.
        CFrameWnd* pFrame = m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr ? m_pView->GetParentFrame() : nullptr;
        // A missing frame or one of another class gives null, and the current layer is then 0.
        auto* pKapFrame = dynamic_cast<CKapChildFrame*>(pFrame);
        m_iCurrentLayer = pKapFrame != nullptr ? pKapFrame->m_nCurLayer : 0;
    }
}

// The device goes last, because vReleaseGdi still selects the old pen and brush through it.
CRDrawContext::~CRDrawContext()
{
    vReleaseGdi();
    delete m_pDevice;
}

// GDI objects must not be deleted while selected, so the former brush and pen go back first. The
// pointers are nulled and the maps emptied, so the destructor's call finds nothing left to do
// after an earlier one.
void CRDrawContext::vReleaseGdi()
{
    CDC* pDC = pGetDC();
    // Through the recording hook: a recorded plan replays with the brush an
    // enclosing pass had, not the last one of this pass.
    if (m_pBrush != nullptr && pDC != nullptr && m_pOldBrush != nullptr)
        pApplyBrush(m_pOldBrush);
    m_pBrush = nullptr;
    // Unlike the brush, the pen goes back past pApplyPen, so the view does not record it.
    if (m_pPen != nullptr && m_pOldPen != nullptr)
        m_pDevice->pSelectPenPlain(m_pOldPen);
    m_pPen = nullptr;
    // These short lists point at objects the maps own and must be emptied before those are
    // deleted.
    m_aLastOwnPens = {};
    m_aLastOwnBrushes = {};
    for (auto& own : m_aOwnPens)
        delete own.second.pPen;
    m_aOwnPens.clear();
    for (auto& own : m_aOwnBrushes)
        delete own.second;
    m_aOwnBrushes.clear();
    // The ring's entries point at kept fonts, so it goes before the fonts do.
    m_pDrawFonts.reset();
    for (auto& kept : m_aKeptFonts)
        delete kept.second;
    m_aKeptFonts.clear();
}

// Returns either a font the context owns, valid until vReleaseGdi, or the caller's fallback. The
// caller deletes neither through the pointer and keeps the fallback alive as long as the font is
// selected.
CFont* CRDrawContext::pKeptFont(const LOGFONT& lf, CFont& fallback)
{
    // The face's bytes after its end are no part of the description.
    LOGFONT key = lf;
    // The whole structure is compared as raw bytes, so leftovers behind the name would make equal
    // fonts look different. For "Arial" everything from byte 5 on is zeroed; a name that fills the
    // field leaves nothing to zero.
    const size_t nFace = strnlen(key.lfFaceName, sizeof(key.lfFaceName));
    std::fill(key.lfFaceName + nFace, key.lfFaceName + sizeof(key.lfFaceName), '\0');
    const std::string_view strKey(reinterpret_cast<const char*>(&key), sizeof(key));
    if (const auto it = m_aKeptFonts.find(strKey); it != m_aKeptFonts.end())
        return it->second;
    // A pass of texts at every angle would hold a font for each.
    constexpr size_t nMostKept = 64;
    // Nothing is evicted when the table is full, since callers and the ring may still hold the
    // pointers. The 65th different description is made in the fallback, again on each ask.
    if (m_aKeptFonts.size() >= nMostKept)
    {
        fallback.CreateFontIndirect(&key);
        return &fallback;
    }
    auto* pFont = new CFont;
    pFont->CreateFontIndirect(&key);
    m_aKeptFonts.emplace(std::string(strKey), pFont);
    return pFont;
}

// Finds or starts the table for a key. Null means that 64 tables exist and none fits: the caller
// then measures without keeping the result.
CRDrawContext::STextMeasures* CRDrawContext::pMeasuresFor(const TextMeasureKey& key)
{
    for (const auto& p : m_aTextMeasures)
        if (p->key == key)
            return p.get();
    // A pass of texts at every angle would keep a table for each.
    constexpr size_t nMostKept = 64;
    if (m_aTextMeasures.size() >= nMostKept)
        return nullptr;
    m_aTextMeasures.push_back(std::make_unique<STextMeasures>());
    m_aTextMeasures.back()->key = key;
    return m_aTextMeasures.back().get();
}

// The key is read from the device context on each call, so the font to measure in must be selected
// before; selecting another one leads to another table.
CSize CRDrawContext::szTextExtent(CDC* pDC, const CString& strText)
{
    if (pDC == nullptr)
        return CSize(0, 0);
    STextMeasures* pMeasures = pMeasuresFor(pDC->GetTextMeasureKey());
    if (pMeasures == nullptr)
        return pDC->GetTextExtent(strText);
    // Taken with its length, so a zero character inside the text does not cut the key short.
    const std::string_view strLetters((LPCTSTR)strText, size_t(strText.GetLength()));
    if (const auto it = pMeasures->sizes.find(strLetters); it != pMeasures->sizes.end())
        return it->second;
    const CSize size = pDC->GetTextExtent(strText);
    pMeasures->sizes.emplace(std::string(strLetters), size);
    return size;
}

// The reference points into the ring: a later ask for another description may overwrite it, and
// vReleaseGdi frees it. Copy it to keep it longer.
const LOGFONT& CRDrawContext::lfDrawFontByIndex(double dWorldHeight, double dTextAngle, int nUnderline,
                                                int nWeight, int nFontIndex)
{
    const size_t nEntry = nDrawFontEntry(dWorldHeight, dTextAngle, nUnderline, nWeight, nFontIndex);
    return m_pDrawFonts->aEntries[nEntry].lf;
}

size_t CRDrawContext::nDrawFontEntry(double dWorldHeight, double dTextAngle, int nUnderline, int nWeight,
                                     int nFontIndex)
{
    // A default transform stands in when the context has none, so a description can still be
    // worked out.
    static const CRViewTransform s_none;
    const CRViewTransform& transform = m_pTransform != nullptr ? *m_pTransform : s_none;
    if (m_pDrawFonts == nullptr)
        m_pDrawFonts = std::make_unique<SDrawFonts>();
    SDrawFonts& fonts = *m_pDrawFonts;
    const SDrawFonts::SKey key =
        SDrawFonts::keyOf(transform, dWorldHeight, dTextAngle, nUnderline, nWeight, nFontIndex);
    for (size_t i = 0; i < fonts.aEntries.size(); ++i)
        if (fonts.aEntries[i].bUsed && fonts.aEntries[i].key == key)
            return i;
    // The oldest entry made gives way, whether or not it was used since: with entries 0 to 3
    // filled, a fifth description goes into 0 and nNext becomes 1.
    const size_t nEntry = fonts.nNext;
    fonts.nNext = (nEntry + 1) % fonts.aEntries.size();
    SDrawFonts::SEntry& entry = fonts.aEntries[nEntry];
    // Replacing the whole entry also clears pFont; otherwise the new description would come with
    // the former one's font. That font itself stays with the kept fonts.
    entry = SDrawFonts::SEntry {key, true};
    vDescribeDrawFontByIndex(transform, dWorldHeight, dTextAngle, nUnderline, nWeight, nFontIndex, entry.lf);
    return nEntry;
}

CFont* CRDrawContext::pKeptDrawFontByIndex(double dWorldHeight, double dTextAngle, int nUnderline, int nWeight,
                                           int nFontIndex, CFont& fallback)
{
    const size_t nEntry = nDrawFontEntry(dWorldHeight, dTextAngle, nUnderline, nWeight, nFontIndex);
    SDrawFonts::SEntry& entry = m_pDrawFonts->aEntries[nEntry];
    if (entry.pFont != nullptr)
        return entry.pFont;
    CFont* pFont = pKeptFont(entry.lf, fallback);
    // The fallback is the caller's and may be gone by the next call, so it is not remembered in
    // the entry.
    if (pFont != &fallback)
        entry.pFont = pFont;
    return pFont;
}

// True only for the context's own device context, and not while that is a metafile; null gives
// false.
bool CRDrawContext::bMeasuresUnselected(const CDC* pDC) const
{
    return pDC != nullptr && pDC == pGetDC() && !m_pDevice->bIsMetaFile();
}

// Measures in a font that need not be selected. A size already known is answered without making or
// selecting the font; otherwise the font is selected for one measurement and the former one put
// back.
CSize CRDrawContext::szTextExtentIn(CDC* pDC, const LOGFONT& lf, const CString& strText)
{
    if (pDC == nullptr)
        return CSize(0, 0);
    // As pKeptFont makes the font.
    LOGFONT key = lf;
    const size_t nFace = strnlen(key.lfFaceName, sizeof(key.lfFaceName));
    std::fill(key.lfFaceName + nFace, key.lfFaceName + sizeof(key.lfFaceName), '\0');
    if (STextMeasures* pMeasures = pMeasuresFor(pDC->GetTextMeasureKey(key)))
    {
        const std::string_view strLetters((LPCTSTR)strText, size_t(strText.GetLength()));
        if (const auto it = pMeasures->sizes.find(strLetters); it != pMeasures->sizes.end())
            return it->second;
    }
    // Has to live until the old font is selected again, because the font selected below may be
    // this one.
    CFont fallback;
    const HGDIOBJ hOld = pDC->SelectObject(pKeptFont(key, fallback)->GetSafeHandle());
    // Through szTextExtent, which stores the size under the selected font's key. The look-up above
    // finds it next time because the key worked out from the description is meant to equal that
    // one.
    const CSize size = szTextExtent(pDC, strText);
    if (hOld != nullptr)
        pDC->SelectObject(hOld);
    return size;
}

CDC* CRDrawContext::pGetDC() const { return m_pDevice->pGetDC(); }

// A bounding-box pass, DXF output and a pass that records do not count as measuring, so their pens
// and brushes still go to the device. A context without a view does not count either.
bool CRDrawContext::bMeasuresOnly() const
{
    return m_bRealDC && m_nOutputKind != OUTPUT_DXF && m_pView != nullptr && m_pView->bScreenOutput == 0 &&
           !m_pView->bRecordOnly;
}

bool CRDrawContext::bLayerVisible(int nLayer) const
{
    if (m_pLayers == nullptr)
        return true;
    // The last answer is kept, as neighbouring objects often share a layer. It holds while the
    // table's revision and both switches are unchanged; m_iCurrentLayer is not compared, so code
    // that changes it after the first ask must also reset m_layerAsked.
    SLayerAsked& asked = m_layerAsked;
    if (asked.nRevision == m_pLayers->nGetRevision() && asked.nLayer == nLayer &&
        asked.nCurrentOnly == m_pLayers->m_bCurrentOnly && asked.nShowAllBackground == m_pLayers->m_bShowAllBackground)
        return asked.bShown;
    // With -1 a background layer is not shown outright: bIsLayerShown decides on it.
    const bool bShown = (m_iCurrentLayer == -1 && !m_pLayers->bIsBackgroundLayer(nLayer)) ||
                        m_pLayers->bIsLayerShown(nLayer, m_iCurrentLayer);
    asked = SLayerAsked {m_pLayers->nGetRevision(), nLayer, m_pLayers->m_bCurrentOnly,
                         m_pLayers->m_bShowAllBackground, bShown};
    return bShown;
}

// The application flag matters only on a printer; any other output gives true.
bool CRDrawContext::bPrintTestFlag() const
{
    return m_nOutputKind != OUTPUT_PRINTER || CRAppFlags::pInstance()->bGet(kvdrawcontext::nPrinterColourFlag);
}

// On false the three output values are left untouched.
bool CRDrawContext::bGetPen(int& nStyle, int& nWidth, COLORREF& cr) const
{
    // The context's own pen: the device may hold a stand-in for it.
    CPen* pPen = m_pPen;
    LOGPEN lp {};
    if (pPen == nullptr || pPen->GetObject(sizeof(LOGPEN), &lp) == 0)
        return false;
    nStyle = (int)lp.lopnStyle;
    nWidth = (int)lp.lopnWidth.x;
    cr = lp.lopnColor;
    return true;
}

bool CRDrawContext::bPenVisible() const
{
    // The device holds the no-pen stand-in of the invisible pen, so the
    // context asks its own pen.
    LOGPEN lp {};
    // Without a pen that can describe itself, lines count as visible.
    if (m_pPen == nullptr || m_pPen->GetObject(sizeof(LOGPEN), &lp) == 0)
        return true;
    return lp.lopnWidth.x != INVISIBLE_PEN_WIDTH;
}

CGRect CRDrawContext::rcGetExtent() const
{
    // The cast holds because m_bRealDC is false only when the constructor made a CRBBDC.
    return m_bRealDC ? CGRect() : static_cast<const CRBBDC*>(m_pDevice)->rcGetWorldExtent();
}

// The former type is returned, locked or not, so a caller can always set it back; while locked,
// both calls change nothing. For a snap-only output kind 33 is stored whatever was asked.
short CRDrawContext::nSetType(short nType)
{
    const short nOld = m_nType;
    if (!m_bLocked)
        m_nType = bIsSnapOnlyKind(short(m_nOutputKind)) ? (short)33 : nType;
    return nOld;
}

CRObject* CRDrawContext::pSetObject(CRObject* pObject, int nDrawArg)
{
    CRObject* pOld = m_pObject;
    // Here the draw argument decides on snap-only, not the context's output kind as in nSetType;
    // such a draw is tagged with no object.
    if (!m_bLocked)
        m_pObject = bIsSnapOnlyKind(short(nDrawArg)) ? nullptr : pObject;
    return pOld;
}

bool CRDrawContext::bSetCollectSnap(bool bCollect)
{
    const bool bOld = m_bCollectSnap;
    m_bCollectSnap = bCollect;
    return bOld;
}

// Pass the returned value back to unlock. Nested locks then work: the inner call gets true,
// restores true, and only the outer one, which got false, opens the tagging again.
bool CRDrawContext::bLockTagging(bool bLock)
{
    const bool bOld = m_bLocked;
    m_bLocked = bLock;
    return bOld;
}

// Records the pen with the view and selects it. A caller that knows the look passes it and saves a
// query. m_pPen is not changed here; that is left to the callers, since vInit has to keep the old
// pen apart.
CPen* CRDrawContext::pApplyPen(CPen* pPen, const LOGPEN* pLook, bool bAnswerOld)
{
    LOGPEN lp {};
    if (pPen != nullptr && pLook == nullptr && pPen->GetObject(sizeof(LOGPEN), &lp) != 0)
        pLook = &lp;
    if (m_pView != nullptr && pLook != nullptr)
        m_pView->vCachePen(*pLook, m_pView->bFillMode != 0);
    return m_pDevice->pSelectPen(pPen, pLook, bAnswerOld);
}

CBrush* CRDrawContext::pApplyBrush(CBrush* pBrush, bool bAnswerOld)
{
    LOGBRUSH lb {};
    // Recording comes before the test for a device context, so the view learns of the brush even
    // when there is nothing to select it into.
    if (m_pView != nullptr && pBrush != nullptr && pBrush->GetObject(sizeof(LOGBRUSH), &lb) != 0)
        m_pView->vCacheBrush(lb);
    CDC* pDC = pGetDC();
    if (pDC == nullptr)
        return nullptr;
    // A caller that does not need the old brush gets null, which here does not mean failure.
    if (!bAnswerOld)
    {
        if (pBrush != nullptr)
            pDC->SelectObject(pBrush->GetSafeHandle());
        return nullptr;
    }
    return pDC->SelectObject(pBrush);
}

// The caller's pen itself is not selected, only an equal one of the context's, so it may be
// destroyed right after the call. Null comes back for a pen that cannot be described, and the
// current pen then stays.
CPen* CRDrawContext::pSelectPen(CPen* pPen)
{
    LOGPEN lp {};
    if (pPen == nullptr || pPen->GetObject(sizeof(LOGPEN), &lp) == 0)
        return nullptr;
    return pSelectOwnPen(pOwnPen(lp.lopnStyle, lp.lopnWidth.x, lp.lopnColor));
}

CPen* CRDrawContext::pSelectSolidPen(int nWidth, COLORREF cr)
{
    // As a pen made with these values describes itself.
    return pSelectOwnPen(pOwnPen(PS_SOLID, std::max(0, nWidth), cr));
}

CPen* CRDrawContext::pSelectOwnPen(const SOwnPen* pOwn, bool bAnswerOld)
{
    if (pOwn == nullptr)
        return nullptr;
    // A pass that only measures draws no line: the pen is the context's to
    // tell and the device is left as it is, a selection for each sweep of
    // every truss spared. The pen it had before stands for the device's.
    if (bMeasuresOnly())
        return std::exchange(m_pPen, pOwn->pPen);
    const LOGPEN lp {pOwn->nStyle, {pOwn->nWidth, 0}, pOwn->cr};
    // For DXF the pen is selected plainly: the view does not record it, and bAnswerOld has no
    // effect.
    CPen* pOld = m_nOutputKind == OUTPUT_DXF ? m_pDevice->pSelectPenPlain(pOwn->pPen)
                                              : pApplyPen(pOwn->pPen, &lp, bAnswerOld);
    m_pPen = pOwn->pPen;
    return pOld;
}

// Looks in the last two pens used, then in the map, and makes the pen on a miss. A pass that swaps
// between two pens is served from the short list alone.
const CRDrawContext::SOwnPen* CRDrawContext::pOwnPen(UINT nStyle, LONG nWidth, COLORREF cr)
{
    const auto key = std::make_tuple(nStyle, nWidth, cr);
    for (const auto& [lastKey, pLast] : m_aLastOwnPens)
        if (pLast != nullptr && lastKey == key)
            return pLast;
    // This already inserts an empty entry, which is why the failure path below erases it again.
    SOwnPen& own = m_aOwnPens[key];
    if (own.pPen == nullptr)
    {
        const LOGPEN lp{nStyle, {nWidth, 0}, cr};
        auto* pNew = new CPen;
        // The device may describe the pen otherwise than asked (a styled
        // wide pen is solid): what it says is what later selections report.
        LOGPEN lpLook {};
        if (!pNew->CreatePenIndirect(&lp) || pNew->GetObject(sizeof(LOGPEN), &lpLook) == 0)
        {
            delete pNew;
            m_aOwnPens.erase(key);
            return nullptr;
        }
        // The key stays as asked while the record says what the device made of it, so the same
        // request finds this pen even where the two differ.
        own = SOwnPen {pNew, lpLook.lopnStyle, lpLook.lopnWidth.x, lpLook.lopnColor};
    }
    m_aLastOwnPens[1] = m_aLastOwnPens[0];
    // The address of the map's element is kept here and returned to callers, so the map must be of
    // a kind whose elements stay in place when others are added.
    m_aLastOwnPens[0] = {key, &own};
    return &own;
}

// The brush counterpart of pOwnPen. Null means the brush could not be made; the context keeps
// ownership in every other case.
CBrush* CRDrawContext::pOwnBrush(UINT nStyle, COLORREF cr, ULONG_PTR nHatch)
{
    const auto key = std::make_tuple(nStyle, cr, nHatch);
    for (const auto& [lastKey, pLast] : m_aLastOwnBrushes)
        if (pLast != nullptr && lastKey == key)
            return pLast;
    // A reference to the map's slot: assigning it below fills the map, and it must not be touched
    // once the entry is erased.
    CBrush*& pOwn = m_aOwnBrushes[key];
    if (pOwn == nullptr)
    {
        const LOGBRUSH lb{nStyle, cr, nHatch};
        auto* pNew = new CBrush;
        if (!pNew->CreateBrushIndirect(&lb))
        {
            delete pNew;
            m_aOwnBrushes.erase(key);
            return nullptr;
        }
        pOwn = pNew;
    }
    m_aLastOwnBrushes[1] = m_aLastOwnBrushes[0];
    m_aLastOwnBrushes[0] = {key, pOwn};
    return pOwn;
}

CBrush* CRDrawContext::pSelectBrush(CBrush* pBrush)
{
    LOGBRUSH lb {};
    if (pBrush == nullptr || pBrush->GetObject(sizeof(LOGBRUSH), &lb) == 0)
        return nullptr;
    return pSelectBrushLike(lb.lbStyle, lb.lbColor, lb.lbHatch);
}

// Asks for no old objects, so a caller that must restore them has to remember them itself. The
// fill turns grey while the layout is not kept up to date; the line keeps its colour.
void CRDrawContext::vSelectSolidPair(COLORREF crFill, COLORREF crLine)
{
    pSelectBrushLike(BS_SOLID, crFill, 0, false);
    pSelectOwnPen(pOwnPen(PS_SOLID, 1, crLine), false);
}

CBrush* CRDrawContext::pSelectBrushLike(UINT nStyle, COLORREF cr, ULONG_PTR nHatch, bool bAnswerOld)
{
    LOGBRUSH lb {nStyle, cr, nHatch};
    // A layout that is not kept up to date shows every fill grey.
    if (!kvdrawcontext::bLayoutAutoUpdate())
        lb = LOGBRUSH{BS_SOLID, RGB(128, 128, 128), 0};
    // Made after the switch to grey, so that all greyed fills share one brush.
    CBrush* pOwn = pOwnBrush(lb.lbStyle, lb.lbColor, lb.lbHatch);
    if (pOwn == nullptr)
        return nullptr;
    // As for the pen: a measuring pass fills nothing.
    if (bMeasuresOnly())
        return std::exchange(m_pBrush, pOwn);
    CBrush* pOld = pApplyBrush(pOwn, bAnswerOld);
    m_pBrush = pOwn;
    return pOld;
}

// m_pBrush keeps the last brush of the context's own, and being set it still makes vReleaseGdi put
// the old brush back.
CBrush* CRDrawContext::pSelectStockBrush(int nObject)
{
    CGdiObject* pOld = m_pDevice->pSelectStockObject(nObject);
    if (m_pView != nullptr)
    {
        // The brush now current is what later fills replay with.
        LOGBRUSH lb {};
        // Read back from the device context rather than derived from nObject, so what is recorded
        // is what is really selected.
        if (CDC* pDC = pGetDC())
            if (CBrush* pNow = pDC->GetCurrentBrush(); pNow != nullptr && pNow->GetObject(sizeof(LOGBRUSH), &lb) != 0)
                m_pView->vCacheBrush(lb);
    }
    return pOld != nullptr ? CBrush::FromHandle((HBRUSH)pOld->GetSafeHandle()) : nullptr;
}

// Switching off clears the view's switch but leaves the highlight brush selected; the caller picks
// the next one.
void CRDrawContext::vSetHighlight(bool bOn, COLORREF cr)
{
    if (m_pView == nullptr)
        return;
    m_pView->bHighlight = bOn ? 1 : 0;
    if (bOn)
    {
        // A local brush will do, as pSelectBrush copies its description.
        CBrush brush(cr);
        pSelectBrush(&brush);
    }
}

// Returns the type just set, not the former one. bEntity matters only for DXF, where the line type
// must also be declared.
int CRDrawContext::iSetLineType(int nType, double dDash, double dGap, double dDot, bool bEntity)
{
    m_iLineType = nType;
    m_dDash1 = dDash;
    m_dDash2 = dGap;
    m_dDash3 = dDot;
    if (m_nOutputKind == OUTPUT_DXF)
        vDxfDeclareLineType(bEntity);
    return nType;
}

void CRDrawContext::vUseLineType(int nIndex)
{
    CKapDoc* pDoc = m_pView != nullptr ? m_pView->GetDocument() : nullptr;
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    // An index outside the table leaves the line type as it was: with three types only 0 to 2 have
    // an effect.
    const CRLineTypeAr* pTypes = pDoc != nullptr ? pDoc->pGetLineTypeAr() : nullptr;
    if (pTypes == nullptr || nIndex < 0 || nIndex >= (int)pTypes->GetSize())
        return;
    const CRUserLineType* pType = pTypes->pGetType(nIndex);
    if (pType == nullptr)
        return;
    iSetLineType(pType->m_nKind, (double)(unsigned)pType->m_nL1, (double)(unsigned)pType->m_nL2,
                 (double)(unsigned)pType->m_nL3, true);
}

// Lets a caller offer two versions of a drawing, of which one is right at each scale: at 0.25 only
// true answers true, at 0.2 or less only false. Without a view both answer false.
bool CRDrawContext::bDetailLevel(bool bFlag) const
{
    if (m_pView == nullptr)
        return false;
    return (m_pView->pCurTransform->dScaleX > 0.2) == bFlag;
}

void CRDrawContext::vSetFill(bool bFill, COLORREF cr)
{
    if (m_pView == nullptr)
        return;
    // pApplyPen records each pen together with this switch, so set it before selecting the pens it
    // is to apply to.
    m_pView->bFillMode = bFill ? 1 : 0;
    CKapApp* pApp = pGetKapApp();
    // The colour is used only with OpenGL 2D drawing; otherwise the current brush stays.
    if (bFill && pApp != nullptr && pApp->m_bUseOpenGL2D)
    {
        CBrush brush(cr);
        pSelectBrush(&brush);
    }
}

// There is one slot for the transform and one for the clip rectangle, so a second save overwrites
// the first and saves cannot be nested.
void CRDrawContext::vSaveTransform()
{
    if (m_pTransform != nullptr)
        m_SavedTransform = *m_pTransform;
}

void CRDrawContext::vSaveClipRect() { m_rcSavedClip = m_rcClip; }

void CRDrawContext::vRestoreTransform()
{
    // Written through the view, as the context's own pointer is const, and only if the view still
    // uses the same transform. A save must have come before. The clip rectangle is not worked out
    // again, so restore it as well.
    if (m_pView != nullptr && m_pView->pCurTransform == m_pTransform)
        *m_pView->pCurTransform = m_SavedTransform;
}

void CRDrawContext::vRestoreClipRect() { m_rcClip = m_rcSavedClip; }

void CRDrawContext::vRestoreDC()
{
    // Goes back to the latest SaveDC, which the caller must have made. The device gets its former
    // pen and brush with it, but m_pPen and m_pBrush do not follow.
    if (CDC* pDC = pGetDC())
        pDC->RestoreDC(-1);
}

// Sorts the points in place by their angle around the centre, counted from the direction of the
// reference point.
void vSortByAngle(CGPointArray& aPnts, const CGPoint& ptCentre, const CGPoint& ptReference)
{
    const double dBase = dGetAngle(ptCentre, ptReference);
    auto dFromBase = [&](const CGPoint& p) {
        double d = dGetAngle(ptCentre, p) - dBase;
        // Brings the difference into 0 to below 360. With the base at 350, a point at 10 gives
        // -340 and so 20, one at 340 gives -10 and so 350: the first comes before the second.
        while (d < 0.0)
            d += 360.0;
        while (d >= 360.0)
            d -= 360.0;
        return d;
    };
    // Compares each pair and works the angles out anew each time, so the cost grows with the
    // square of the count.
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aPnts.GetSize(); ++j)
            if (dFromBase(aPnts[j]) < dFromBase(aPnts[i]))
            {
                const CGPoint t = aPnts[i];
                aPnts[i] = aPnts[j];
                aPnts[j] = t;
            }
}

bool CRDrawContext::bTextLegible(double dWorldHeight) const
{
    // A negative height skips the test and counts as legible, even without a transform; any other
    // height needs one.
    if (dWorldHeight < 0.0)
        return true;
    if (m_pTransform == nullptr)
        return false;
    const double dPaper = dWorldToPaper(dWorldHeight, *m_pTransform);
    // The height is reduced by 1.5 before the test, and 5 pixels are still too few: text about 9
    // pixels high counts as 6 and passes, one of 7 does not.
    return iWorldToPixels(pGetDC(), m_pView, dPaper / 1.5) > 5;
}
