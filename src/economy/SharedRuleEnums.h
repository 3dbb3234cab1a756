// Arguments of the shared rules and of the ad and analytics entry points.
#pragma once

// Where an interstitial is asked for.
enum class TypeInter : int { UI = 0, Gameplay = 1 };

// The outcome of a battle, as reported to analytics.
enum class LevelPassStatus : int { Fail = 0, Pass = 1, FailAfterPassed = 2, Repass = 3 };

// The direction of a coin movement.
enum class TypeSource : int { Earn = 0, Spent = 1 };
