/*
 * Hands out pointers kept in the project data, which must exist by then.
 */
#include "app/KapDoc.h"

#include "app/RProjectData.h"

CRInfillSection* CKapDoc::pGetInfillSectionDefaults() { return m_pProjectData->m_pDefaultInfillSection; }

CRZqiData<CRMetalWork>* CKapDoc::pGetMetalWorkTable() const { return m_pProjectData->m_pMetalWorkTable; }
