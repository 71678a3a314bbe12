// Test double of the host's listener for one rewarded-video request.
package com.toyshelf.host;

public interface ICallBackListener {
    void SucceedCb();

    void FailCb(int code);
}
