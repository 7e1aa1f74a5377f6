// What the plan drawing of framed members decides outside one member: which
// display flags show members at all, whether a member shows its centre
// line, whether a symbol is filled, and the level and height tests of the
// symbols.
#pragma once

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
