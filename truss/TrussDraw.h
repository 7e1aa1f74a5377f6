// What the plan drawing of framed members decides outside one member: which
// display flags show members at all, whether a member shows its centre
// line, whether a symbol is filled, and the level and height tests of the
// symbols.
#pragma once

#include <memory>

class CKapDoc;
class CRChord;
class CRDrawContext;
class CRShowMode;
class CRTruss;

// Trusses, wall panels or studs shown: the document draws no truss pass otherwise.
bool bAnyTrussShown(const CRShowMode& showMode);
bool bTrussOrPanelShown(const CRShowMode& showMode);
// Loose timber and intermediate floor joists have centre-line flags of
// their own that can only add to the general one.
bool bCentreLineShown(CRDrawContext* pContext, CRTruss* pTruss);
bool bDrawFilled(CRDrawContext* pContext, int nMode);
bool bMemberAtLevel(const CRChord& chord, int nLevel, bool bHasCollar);
// Every end of the first more than 1000 above every end of the second.
bool bFarAbove(const CRTruss& first, const CRTruss& second);

// While one lives on this thread, a truss whose design file gave it no
// members is not asked for them again until this process changes a file: a
// plan pass asks an undesigned truss for its members in several of its
// layers, and each ask would read its file anew, though the pass holds the
// files as it first found them. Passes may nest; each has its own.
class CRTrussGeometryPass
{
public:
    CRTrussGeometryPass();
    ~CRTrussGeometryPass();
    CRTrussGeometryPass(const CRTrussGeometryPass&) = delete;
    CRTrussGeometryPass& operator=(const CRTrussGeometryPass&) = delete;
    struct SState;

private:
    std::unique_ptr<SState> m_pState;
};
// CRTruss::bHasGeometry, answered by the pass on this thread for a truss it
// has found without members.
bool bTrussHasGeometry(CRTruss& truss, CKapDoc* pDoc);
