#pragma once
// A cheap guess whether the network can be reached: no packets are sent, only the machine's
// network interfaces are looked at. A "reachable" answer can still fail; requests handle that.
namespace um {

enum class NetworkReachability {
  NotReachable,
  ViaCarrier,    // kept for mobile builds; a desktop never reports it
  ViaLocalArea,
};

NetworkReachability networkReachability();

}  // namespace um
