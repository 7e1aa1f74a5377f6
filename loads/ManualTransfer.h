// The user's choice of the member that carries one support of a truss.
#pragma once

class CKapDoc;
class CRTruss;

// The support's earlier transfers go on both sides; the carrier (or none:
// the load goes nowhere) is recorded in the source's manual list at the
// transfer point and told of it; a carrier that did not carry the support
// before sends every truss of its mark back to design.
void vSetManualTransfer(CRTruss* pSource, CKapDoc* pDoc, int nIndex, CRTruss* pCarrier);
