#pragma once
// The trunking pages that the group list page reaches by class: the
// group-list selection page (its reload refreshes its lists) and the monitor
// group page (kStoreCurrentList stores the group it shows). The contact and
// group list records and their references are kept in model/ContactRefs.h.
namespace ContactUpkeep {

inline constexpr char kClusterListPage[] = "CPdtContactClusterListFrm";
inline constexpr char kMonitorGroupPage[] = "CPdtMoniGroupListFrm";
inline constexpr char kStoreCurrentList[] = "StoreCurrentList";

} // namespace ContactUpkeep
