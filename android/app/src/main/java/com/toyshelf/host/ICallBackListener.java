// The game's listener for one rewarded video; the game implements it through the bridge.
package com.toyshelf.host;

public interface ICallBackListener {
    void SucceedCb();

    void FailCb(int code);
}
