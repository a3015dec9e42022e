#pragma once

namespace engine {

// What a tween linked to a node does when the node is hidden, shown again or destroyed. Every
// behaviour ends the tween silently when the node is destroyed.
enum class LinkBehavior {
    // Only the destroy rule.
    KillOnDestroy,
    // Pauses while the node is hidden and carries on when it is shown again.
    PauseOnDisablePlayOnEnable,
    // Pauses while the node is hidden and restarts from the beginning when it is shown again.
    PauseOnDisableRestartOnEnable,
};

}  // namespace engine
