// Steps the roof wizard shares with the dormer wizards and the truss-plane
// command: the model update that must not re-plane the roof, and the offer
// of intermediate floor joists between the dormer trusses just made.
#pragma once

class CKapDoc;
class CObArray;
class CObject;
class CRPlaneMacroBas;
class CRTrussMacroBas;
class CRTrussPref;

// No walls, wall-based planes, roof planes, trusses or basic trusses: the
// roof wizard then starts with the project's settings pages.
bool bIsEmptyProject(CKapDoc* pDoc);
// One of the macro manager's switches 68 to 73 is on for the project's
// design code and project setting 58 marks the floor variant (91).
bool bIsFloorVariant(CKapDoc* pDoc);
// The truss settings sheet as the roof wizard runs it: a wizard page in its
// simplified form, whose Text box page copies the project's texts into the
// truss texts as it opens (as the copy-texts setting says).
void vPrepareWizardTrussSheet(CRTrussPref& sheet);
// The model update with project setting 151 held at 0 while it runs.
void vUpdateModelWithout151(CKapDoc* pDoc, int nStages);
// With the project's intermediate-joist settings on and a truss spacing of
// at least 601, asks whether joists go between the dormer trusses among the
// given ones; unless the user says No, those trusses become the selection
// and the answer is true.
bool bAskIntermediateJoists(CKapDoc* pDoc, const CObArray& aTrusses);
// One truss macro page of a wizard in the given mode: the macros of the
// kind on offer, shown as page nPage of nPages. The macro chosen, now the
// caller's, knows its kind and the surface macro. A kind with nothing on
// offer passes as Next without a choice.
int nRunWizardTrussPage(int nMode, CRPlaneMacroBas* pSource, CObject* pContext, int nKind, int nPage, int nPages,
                        CRTrussMacroBas*& pChosen);
// The roof wizard's page for a kind of the surface macro.
inline int nRunSurfaceTrussPage(CRPlaneMacroBas* pSource, CObject* pContext, int nKind, int nPage, int nPages,
                                CRTrussMacroBas*& pChosen)
{
    return nRunWizardTrussPage(1, pSource, pContext, nKind, nPage, nPages, pChosen);
}
