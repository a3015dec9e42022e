#pragma once

// A tab of the store, by its index in the store screen's tab group.
enum class StoreTab {
    Boutique = 0,
    Cookie = 3,
};
