// The pitch of the roof over a ridge member.
#pragma once

class CKapDoc;
class CRTruss;

// The largest plane angle among the roof surfaces with an outline edge
// parallel to the member that passes within 1 of one of its ends.
bool bGetRidgePitch(CKapDoc* pDoc, CRTruss* pTruss, double& dPitch);
