#pragma once

// The value of an event that carries nothing but the moment it happens.
struct Signal {};
