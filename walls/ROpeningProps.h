// Comparing openings property by property, for the panes and dialogs that
// edit several at once, and the joist-product trimmer template through which
// the pane edits the trimmers of a floor opening.
#pragma once

#include "platform/afx/AfxColl.h"

class CGPoint;
class CKapDoc;
class CROpening;
class CRTruss;

// Property codes of bOpeningsAgree.
enum EOpeningProperty
{
    OPENING_LEVEL = 0,
    OPENING_WIDTH = 1,
    OPENING_HEIGHT = 2,
    OPENING_LOADING = 3,
    OPENING_PLACEMENT = 4,
    OPENING_SIDE_OF_OPENING = 5,
    OPENING_TRIMMER = 6,
    OPENING_INTERSECT_MODE = 7,
    OPENING_AUTO_TRUSS_MARKS = 8,
    OPENING_TRIMMER_LEVEL = 9,
    OPENING_AUTOMATIC = 10,
    OPENING_LOAD_POS = 11,
    OPENING_DEAD_LOAD = 12,
    OPENING_IMPOSED_LOAD = 13,
    OPENING_STAIR_TOP = 14,
    OPENING_DORMER = 15,
    OPENING_CEILING_HEIGHT = 16,
    OPENING_TWO_PLY_TRIMMER = 17,
    OPENING_TWO_PLY_JOISTS = 18,
    OPENING_STAIR_WIDTH = 19,
    OPENING_STAIR_TYPE = 20,
    OPENING_FLIP = 21,
    OPENING_LM_TRIMMER = 22,
    OPENING_PITCH = 23,
    OPENING_USE_FOR_DECKING = 24,
    OPENING_CRASH_DECK = 25,
    OPENING_CRASH_DECK_GAP = 26,
    OPENING_CRASH_DECK_TYPE = 27,
    OPENING_CRASH_DECK_Z = 28,
};

// True when the list is empty or every opening of it has the same value of
// the property; nIndex picks the stringer of codes 11 to 13. Nulls and
// openings of another kind than a floor or decking code asks for are passed over.
bool bOpeningsAgree(int nCode, const CObArray& aOpenings, int nIndex);

// The template or null; it belongs to this module.
CRTruss* pGetLMTrimmerTemplate();
void vNewLMTrimmerTemplate(CKapDoc* pDoc);
void vDeleteLMTrimmerTemplate();

// The first joist-product trimmer or trimmer timber of the document's trusses
// on the edge from p1 to p2; null when there is none. With an opening only
// the trusses of its storey count (every storey's while storeys work
// together).
CRTruss* pFindEdgeJoist(CKapDoc* pDoc, const CGPoint& p1, const CGPoint& p2, bool bOverlap,
                        CROpening* pOpening = nullptr);
// Direction 0 copies the first trimmer on the opening's edges into a new
// template, direction 1 copies the template onto that trimmer.
bool bCopyLMTrimmerEnds(CROpening* pOpening, int nDirection);
