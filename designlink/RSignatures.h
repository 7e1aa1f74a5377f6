// A project's digital signatures: who designed it and who supervised it,
// with copies of their signature and initials pictures in the job folder
// that the print forms put on the drawings.
#pragma once

#include "platform/afx/AfxString.h"

class CArchive;
class CKapDoc;

class CRProjectSignatures
{
public:
    enum { ROLE_DESIGNED = 0, ROLE_SUPERVISED = 1 };

    const CString& strGetName(int nRole) const { return m_strName[nRole & 1]; }
    const CString& strGetInitials(int nRole) const { return m_strInitials[nRole & 1]; }
    bool bIsSigned(int nRole) const { return !m_strInitials[nRole & 1].IsEmpty() && !m_strName[nRole & 1].IsEmpty(); }
    void vClear(int nRole);

    // From format 337 on; the printer home and signature texts from 358 on,
    // older files take them from the project's common texts.
    void Serialize(CArchive& ar, int nFormat, const CKapDoc* pDoc);

    CString m_strHome;
    CString m_strSignature;
    CString m_strInitials[2];
    CString m_strName[2];
    CString m_strInitialsKey[2];
    CString m_strSignatureKey[2];
};

// Empties the role's initials, name and picture keys of the active project.
void vClearSignature(int nRole);
// The key under which the picture is already copied into the job folder; a
// key whose copy has gone is dropped from "general.zqi".
bool bFindSignKey(CKapDoc* pDoc, const CString& strPath, CString& strKey);
// Recomputes the design checksum of walls, roof surfaces, trusses and
// braces; true when it differs from the one the document held.
bool bUpdateDesignChecksum(CKapDoc* pDoc);
// A changed roof plan makes the signed-in user its designer again.
void vUpdateSignedInUser(CKapDoc* pDoc);
// The production sets of the mark's trusses, ascending, joined with ", ".
CString strGetProductionSets(CKapDoc* pDoc, const CString& strMark);
