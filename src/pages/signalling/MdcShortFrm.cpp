/*
 * Picks the short message table for the shared page; all behaviour comes from CMdcMessageFrm.
 */
#include "pages/signalling/MdcShortFrm.h"

CMdcShortFrm::CMdcShortFrm() : CMdcMessageFrm(MdcRules::MessageKind::Short) {}
