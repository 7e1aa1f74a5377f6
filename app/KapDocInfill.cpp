#include "app/KapDoc.h"

#include "app/RProjectData.h"

CRInfillSection* CKapDoc::pGetDefaultInfillSection() { return m_pProjectData->m_pDefaultInfillSection; }
