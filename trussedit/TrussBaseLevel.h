// The level a member stands at for the generators that lay things on it.
#pragma once

class CKapDoc;
class CRTruss;

// The fixed level, or the level kept relative to the lowest wall top the
// member's line crosses (0 when it crosses none).
double dGetTrussBaseLevel(CKapDoc* pDoc, CRTruss* pTruss);
